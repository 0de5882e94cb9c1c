#include "tests/dependencies/dependency_test_support.h"

#include <sstream>

#include "core/process/tl_process_info_block.h"
#include "core/tools/module_loader.h"
#include "core/hash/sha256.h"

namespace tltest {

ServedFiles::ServedFiles(const ScratchFolder* within) : scratch_(within ? within : &own_.emplace()) {
    setup_bytes_ = ReadFileBytes(BuildPath(u"tests/dependencies/fixtures/SetupRecorder.exe"));
    // Large enough for many blocks and for a slow answer that takes seconds.
    for (int i = 0; data_bytes_.size() < 300000; ++i) data_bytes_ += "block " + std::to_string(i) + " of data\n";
    EXPECT_FALSE(setup_bytes_.empty());
    EXPECT_TRUE(scratch_->WriteFile(u"served\\d3dx943.exe", setup_bytes_));
    EXPECT_TRUE(scratch_->WriteFile(u"served\\data.bin", data_bytes_));
    // The reader library comes from the program folder that the process information block names.
    TLProcessInfoBlock* block = TLProcessInfoBlock::Get();
    program_folder_before_ = block->GetString(TLProcessInfoBlock::kProgramFolder);
    block->SetString(TLProcessInfoBlock::kProgramFolder, BuildPath(u"distribution/Tunevault/"));
    tltools::TLModuleLoader::Get().SetProcessBlock(block);
    // The set-up stand-in says where it ran from, also when run from a folder that is gone afterwards.
    setup_record_ = scratch_->Path(u"setup runs.txt");
    SetEnvironmentVariableW(L"TL_SETUP_RECORD", setup_record_.wc());
    server_ = std::make_unique<LoopbackHttpServer>(scratch_->Path(u"served\\"), scratch_->Path(u"server\\"));
    EXPECT_TRUE(server_->running());
}

ServedFiles::~ServedFiles() {
    server_.reset();
    SetEnvironmentVariableW(L"TL_SETUP_RECORD", nullptr);
    tltools::TLModuleLoader::Get().UnloadAll();
    TLProcessInfoBlock::Get()->SetString(TLProcessInfoBlock::kProgramFolder, program_folder_before_);
}

std::vector<std::string> ServedFiles::SetupRuns() const {
    std::vector<std::string> runs;
    std::istringstream lines(ReadFileBytes(setup_record_));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) runs.push_back(line);
    return runs;
}

bool ServedFiles::Serve(const char16_t* name, const std::string& bytes) const {
    return scratch_->WriteFile(u"served\\" + std::u16string(name), bytes);
}

std::string ServedFiles::SetupSha256() const {
    tlhash::Sha256 hash;
    hash.Update(setup_bytes_.data(), setup_bytes_.size());
    return hash.FinishHex();
}

}  // namespace tltest
