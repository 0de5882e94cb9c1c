/*
 * Sets up a working copy of the product for a test. The built distribution is copied into the
 * scratch folder, with an optional Product.xml written over it. The process info block is pointed
 * at the program and install folders, then the tools module and its product info are loaded;
 * loaded_ tells whether all of it worked. The destructor unloads the modules and blanks both
 * folders.
 */
#include "tests/support/product_tools.h"

#include "core/process/tl_process_info_block.h"
#include "core/tools/module_loader.h"
#include "core/tools/tools.h"
#include "core/xml/file_text.h"

namespace tltest {

ProductTools::ProductTools(std::u16string_view product_xml) {
    const TLString program = scratch_.Path(u"Tunevault\\");
    // Any failed step returns early without setting loaded_.
    if (!CopyTree(BuildPath(u"distribution/Tunevault"), program) || !MakeFolders(InstallFolder())) return;
    // An empty product_xml keeps whatever Product.xml the copied distribution already has.
    if (!product_xml.empty() &&
        !tlxml::WriteTextFile(program + u"Product.xml", product_xml, tlxml::TextEncoding::kUtf8))
        return;
    TLProcessInfoBlock* block = TLProcessInfoBlock::Get();
    block->SetString(TLProcessInfoBlock::kProgramFolder, program);
    block->SetString(TLProcessInfoBlock::kInstallFolder, InstallFolder());
    // The block is filled in before Load, so the module is handed it with both folders already
    // set.
    tltools::TLModuleLoader::Get().SetProcessBlock(block);
    if (!tltools::TLModuleLoader::Get().Load(tltools::kToolsSlot)) return;
    TLString error;
    loaded_ = tools::ProductInfo() && tools::ProductInfo()->Load(TLString(), &error);
}

ProductTools::~ProductTools() {
    tltools::TLModuleLoader::Get().UnloadAll();
    TLProcessInfoBlock* block = TLProcessInfoBlock::Get();
    block->SetString(TLProcessInfoBlock::kProgramFolder, u"");
    block->SetString(TLProcessInfoBlock::kInstallFolder, u"");
}

}  // namespace tltest
