# cmake -DTEMPLATE=<Product.xml.in> -DSETUP=<d3dx943.exe> -DOUTPUT=<Product.xml> -P write_product_information.cmake
# Writes the product information with the set-up's SHA-256 in place of @D3DX943_SHA256@.
if(NOT EXISTS "${SETUP}")
  message(FATAL_ERROR "The set-up ${SETUP} is not laid out")
endif()
file(SHA256 "${SETUP}" D3DX943_SHA256)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY NEWLINE_STYLE UNIX)
