/*
 * Reads the main program's file name from the product information and marks the media-server
 * edition when the name contains the mark, ignoring case.
 */
#include "core/tools/product_facts.h"

#include "core/tools/tools_interface.h"

namespace tools {

bool IsMediaServerEdition(const TLString& main_program_file_name) {
    return main_program_file_name.FindNoCase(kMediaServerMark) != TLString::npos;
}

ProductFacts ReadProductFacts(tltools::IProductInfo* info) {
    ProductFacts facts;
    if (!info) return facts;
    facts.main_program_file_name = info->GetMainProgramFileName();
    facts.media_server_edition = IsMediaServerEdition(facts.main_program_file_name);
    return facts;
}

}  // namespace tools
