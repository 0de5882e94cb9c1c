// The stand-in tools library as the installer uses it: loaded from a copy of the distribution's
// program folder through the module loader, every service reached through the ToolsInterface.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/process/tl_process_info_block.h"
#include "core/tools/module_loader.h"
#include "core/tools/tools.h"
#include "tests/support/dialog_answer.h"
#include "tests/support/product_keys.h"
#include "tests/support/win_test_support.h"

namespace {

using tltest::kProductSettingsKey;

class ToolsLibrary : public ::testing::Test {
protected:
    ToolsLibrary() {
        // The copy gives each test its own program folder, so the later tests on skins and
        // settings files never touch the shared build output.
        EXPECT_TRUE(tltest::CopyTree(tltest::BuildPath(u"distribution/Tunevault"), program_));
        // The product information is read from this folder; GetLauncherPath at the end of the
        // first test is the install folder below plus the launcher file name.
        block_->SetString(TLProcessInfoBlock::kProgramFolder, program_);
        block_->SetString(TLProcessInfoBlock::kInstallFolder, u"C:\\Program Files\\Tonehall 27\\");
        // The block is handed to the loader before Load, so the folders set above are already in
        // place when the library starts.
        tltools::TLModuleLoader::Get().SetProcessBlock(block_);
        EXPECT_TRUE(tltools::TLModuleLoader::Get().Load(tltools::kToolsSlot));
        // This stays null if loading failed; the first test asserts on it before anything calls
        // through it.
        tools_ = tools::Interface();
    }
    // The destructor body runs before the members are destroyed, so the library is unloaded while
    // the scratch copy still exists. The block is process-wide, so its folders are cleared again
    // for the next test.
    ~ToolsLibrary() override {
        tltools::TLModuleLoader::Get().UnloadAll();
        block_->SetString(TLProcessInfoBlock::kProgramFolder, u"");
        block_->SetString(TLProcessInfoBlock::kInstallFolder, u"");
    }

    // Declared first, so it is destroyed last: the settings key is cleaned up only after the
    // library is unloaded and the scratch folder is gone.
    tltest::RegistryCleanup settings_{HKEY_CURRENT_USER, kProductSettingsKey};
    tltest::ScratchFolder scratch_;
    // This relies on scratch_ being declared above it, because members are initialised in
    // declaration order.
    TLString program_ = scratch_.Path(u"Tunevault\\");
    TLProcessInfoBlock* block_ = TLProcessInfoBlock::Get();
    tltools::ToolsInterface* tools_ = nullptr;
};

TEST_F(ToolsLibrary, LoadsProductInformationFromTheProgramFolder) {
    ASSERT_NE(tools_, nullptr);
    tltools::IProductInfo* info = tools_->GetProductInfo(0);
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->IsLoaded());
    TLString error;
    // An empty path makes Load read the product information from the program folder set in the
    // fixture.
    ASSERT_TRUE(info->Load(TLString(), &error)) << error;
    EXPECT_TRUE(info->IsLoaded());

    const std::pair<const char16_t*, const char16_t*> strings[] = {
        {u"/*/General/MegaSkin", u"Standard.tlskin"},
        {u"/*/General/MegaSkinKey", u"Standard View Skin 2"},
        {u"/*/SpecialFeatures/MinIEVersion", u"9.0.0.0"},
        {u"/*/Product/InstallToPath", u"C:\\Program Files\\Tonehall 27\\"},
        {u"/*/Product/ObsoleteFiles", u"(default)"},  // empty element: the default
        {u"/*/Product/NoSuchKey", u"(default)"},
    };
    for (const auto& [path, expected] : strings)
        EXPECT_EQ(info->GetString(path, u"(default)"), expected) << TLString(path);
    // The fallback is returned only when the key is missing: ShowLanguageSelection holds 0, so its
    // fallback 5 is ignored, and NoSuchKey returns its 5.
    EXPECT_EQ(info->GetInteger(u"/*/Installer/PromoMinimumMilliseconds", 0), 3000);
    EXPECT_EQ(info->GetInteger(u"/*/Installer/ShowLanguageSelection", 5), 0);
    EXPECT_EQ(info->GetInteger(u"/*/Installer/NoSuchKey", 5), 5);

    const std::pair<int, const char16_t*> items[] = {{0, u"Tonehall"},
                                                     {2, u"Tonehall"},
                                                     {3, u"Tonehall 27"},
                                                     {5, u"Tonehall Media Player"},
                                                     {15, u"https://download.corvane.example/tonehall/27/"},
                                                     {4, u""}};
    // An item number that the file does not define, here 4, yields an empty string rather than
    // failing.
    for (const auto& [number, expected] : items) EXPECT_EQ(info->GetItem(number), expected) << number;

    EXPECT_EQ(info->GetVersionText(), u"27.0.0.1");
    EXPECT_EQ(info->GetMainProgramFileName(), u"Tonehall.exe");
    EXPECT_EQ(info->GetLauncherFileName(), u"Tonehall Launcher.exe");
    EXPECT_EQ(info->GetLauncherPath(), u"C:\\Program Files\\Tonehall 27\\Tonehall Launcher.exe");
    EXPECT_EQ(info->GetStartMenuFolder(), u"Tonehall 27");
    EXPECT_EQ(info->GetWebAddress(), u"https://www.corvane.example/tonehall");
    // The MIME type list is searched for one entry with its ';' terminator, so the check does not
    // depend on the order of the entries.
    EXPECT_NE(info->GetMimeTypes().Find(u"audio/mpeg;"), TLString::npos);
    EXPECT_EQ(info->GetUrlProtocols(), u"tonehall;tonehall-stream");

    const std::pair<int, bool> features[] = {{2, true},   {18, true},  {19, true},   {20, false},  {84, false},
                                             {173, true}, {176, true}, {182, false}, {191, false}, {999, false}};
    // A number the product information does not know, such as 999, answers false like a disabled
    // feature.
    for (const auto& [number, expected] : features) EXPECT_EQ(info->Query(number), expected) << number;
}

TEST_F(ToolsLibrary, HandsOutItsInterfaceOnlyForItsOwnVersion) {
    using Entry = tltools::IProductModule* (*)(int);
    HMODULE module = tltools::TLModuleLoader::Get().Module(tltools::kToolsSlot);
    // GetProcAddress returns a FARPROC, so it goes through void* before becoming the entry's
    // function type.
    const auto entry = reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(module, "GetTLToolsDLL")));
    ASSERT_NE(entry, nullptr);
    // The entry hands out the very object the loader's Interface() returned, but only when asked
    // for kInterfaceVersion; another version number gets null.
    EXPECT_EQ(entry(tltools::kInterfaceVersion), static_cast<tltools::IProductModule*>(tools_));
    EXPECT_EQ(entry(200047), nullptr);
    EXPECT_NE(GetProcAddress(module, "UninitializeTLToolsDLL"), nullptr);
}

TEST_F(ToolsLibrary, ReportsWhyProductInformationCannotBeLoaded) {
    tltools::IProductInfo* info = tools_->GetProductInfo(0);
    TLString error;
    EXPECT_FALSE(info->Load(scratch_.Path(u"missing.xml"), &error));
    EXPECT_NE(error.Find(u"cannot be read"), TLString::npos) << error;
    // The file is well-formed XML but not product information, so the second failure must come
    // from checking its content, not from reading the file.
    ASSERT_TRUE(scratch_.WriteFile(u"other.xml", "<TLIC version=\"1.0\"/>"));
    EXPECT_FALSE(info->Load(scratch_.Path(u"other.xml"), &error));
    EXPECT_NE(error.Find(u"is not valid"), TLString::npos) << error;
    // After a failed Load the object still reports nothing loaded.
    EXPECT_FALSE(info->IsLoaded());
}

TEST_F(ToolsLibrary, KeepsSettingsSectionsInTheProductsRegistryKey) {
    tools::Settings installer = tools::OpenSettingsSection(u"Installer\\Finalize");
    ASSERT_TRUE(installer.IsOpen());
    EXPECT_TRUE(installer.SetString(u"Install Directory", u"C:\\Tonehall\\"));
    EXPECT_TRUE(installer.SetInteger(u"Count", -3));
    // 1 << 40 does not fit in 32 bits, so it reads back intact only if the section keeps integers
    // as 64-bit.
    EXPECT_TRUE(installer.SetInteger(u"Big", int64_t{1} << 40));
    EXPECT_EQ(installer.GetString(u"Install Directory", TLString()), u"C:\\Tonehall\\");
    EXPECT_EQ(installer.GetInteger(u"Count", 0), -3);
    EXPECT_EQ(installer.GetInteger(u"Big", 0), int64_t{1} << 40);
    EXPECT_EQ(installer.GetInteger(u"Install Directory", 9), 9);  // text that is no number
    EXPECT_EQ(installer.GetString(u"Missing", u"fallback"), u"fallback");

    TLString stored;
    EXPECT_TRUE(tltest::ReadRegistryString(HKEY_CURRENT_USER, u"Software\\C. Orvane\\Tonehall 27\\Installer\\Finalize",
                                           u"Install Directory", &stored));
    EXPECT_EQ(stored, u"C:\\Tonehall\\");
    DWORD count = 0;
    EXPECT_TRUE(tltest::ReadRegistryDword(HKEY_CURRENT_USER, u"Software\\C. Orvane\\Tonehall 27\\Installer\\Finalize",
                                          u"Count", &count));
    // The negative integer is stored as a DWORD holding the same bits, so reading it raw gives
    // 0xFFFFFFFD.
    EXPECT_EQ(count, static_cast<DWORD>(-3));

    EXPECT_TRUE(installer.DeleteValue(u"Count"));
    // The second delete finds no value and reports false.
    EXPECT_FALSE(installer.DeleteValue(u"Count"));
    EXPECT_EQ(installer.GetInteger(u"Count", 7), 7);

    // OpenRegistryKey opens an arbitrary key path under the given root, unlike the settings
    // sections, which are resolved under the product's settings key.
    tools::Settings key = tools::OpenRegistryKey(HKEY_CURRENT_USER, u"Software\\C. Orvane\\Tonehall 27\\Keys");
    ASSERT_TRUE(key.IsOpen());
    EXPECT_TRUE(key.SetString(u"Name", u"value"));
    EXPECT_TRUE(
        tltest::ReadRegistryString(HKEY_CURRENT_USER, u"Software\\C. Orvane\\Tonehall 27\\Keys", u"Name", &stored));
    EXPECT_EQ(stored, u"value");
}

// "Path" and "Install Directory" are written as expandable strings; the reader must get the text back
// as written (not expanded) and the registry must hold the type asked for.
TEST_F(ToolsLibrary, KeepsTheStringTypeItIsAskedFor) {
    constexpr char16_t kKey[] = u"Software\\C. Orvane\\Tonehall 27\\Installer";
    tools::Settings installer = tools::OpenSettingsSection(u"Installer");
    ASSERT_TRUE(installer.IsOpen());
    const struct {
        const char16_t* name;
        int type;
        bool accepted;
        DWORD registry_type;
    } cases[] = {
        {u"Plain", tltools::ISettings::kPlainString, true, REG_SZ},
        {u"Install Directory", tltools::ISettings::kExpandableString, true, REG_EXPAND_SZ},
        {u"Binary", 3, false, 0},
        {u"Negative", -1, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TLString(c.name).ToUtf8());
        // Only the plain and expandable types are accepted; 3 and -1 are refused and nothing is
        // written.
        EXPECT_EQ(installer.SetString(c.name, u"%ProgramFiles%\\Tonehall\\", c.type), c.accepted);
        HKEY key;
        // The key is opened directly so that the stored type is seen as the registry keeps it, not
        // as the library reports it.
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, TLString(kKey).wc(), 0, KEY_READ, &key), ERROR_SUCCESS);
        DWORD type = 0;
        // Passing no data buffer asks only for the value's existence and type.
        const LONG result = RegQueryValueExW(key, TLString(c.name).wc(), nullptr, &type, nullptr, nullptr);
        RegCloseKey(key);
        EXPECT_EQ(result == ERROR_SUCCESS, c.accepted);
        if (!c.accepted) continue;
        EXPECT_EQ(type, c.registry_type);
        // The %ProgramFiles% reference must come back literally, whether it was written as REG_SZ
        // or REG_EXPAND_SZ.
        EXPECT_EQ(installer.GetString(c.name, TLString()), u"%ProgramFiles%\\Tonehall\\");
    }
}

TEST_F(ToolsLibrary, ImportsASettingsFile) {
    // The file mixes a ';' comment line, a "dword:" value that must become an integer, and text
    // with backslashes that must stay as written.
    ASSERT_TRUE(
        scratch_.WriteFile(u"settings.ini",
                           "; exported settings\r\n[Properties]\r\nVolume=dword:80\r\nSkin=Dark\\Night.tlskin\r\n"
                           "[Installer]\r\nInstall Directory=C:\\Tonehall\\\r\n"));
    ASSERT_TRUE(tools_->GetSettingsImport(1)->Import(scratch_.Path(u"settings.ini")));
    EXPECT_EQ(tools::OpenSettingsSection(u"Properties").GetInteger(u"Volume", 0), 80);
    EXPECT_EQ(tools::OpenSettingsSection(u"Properties").GetString(u"Skin", TLString()), u"Dark\\Night.tlskin");
    EXPECT_EQ(tools::OpenSettingsSection(u"Installer").GetString(u"Install Directory", TLString()), u"C:\\Tonehall\\");
    // A missing file makes Import return false.
    EXPECT_FALSE(tools_->GetSettingsImport(1)->Import(scratch_.Path(u"missing.ini")));
}

// Only the .tlsettings files are imported, in name order ignoring case. "a" comes before "B"
// (plain code order would put 'B' first), so B's View "second" wins. a's Size 3 survives because B
// does not set it.
TEST_F(ToolsLibrary, ImportsTheExportsOfASettingsFolderInNameOrder) {
    ASSERT_TRUE(scratch_.WriteFile(u"Export\\B.tlsettings", "[Properties]\r\nView=second\r\n"));
    ASSERT_TRUE(scratch_.WriteFile(u"Export\\a.tlsettings", "[Properties]\r\nView=first\r\nSize=dword:3\r\n"));
    // This .ini file sits in the folder but is not an export, so its View must never be applied.
    ASSERT_TRUE(scratch_.WriteFile(u"Export\\TV Shared Settings.ini", "[Properties]\r\nView=not an export\r\n"));
    ASSERT_TRUE(tools_->GetSettingsImport(1)->Import(scratch_.Path(u"Export\\")));
    EXPECT_EQ(tools::OpenSettingsSection(u"Properties").GetString(u"View", TLString()), u"second");
    EXPECT_EQ(tools::OpenSettingsSection(u"Properties").GetInteger(u"Size", 0), 3);
    ASSERT_TRUE(scratch_.WriteFile(u"Empty\\readme.txt", "no export here"));
    // A folder with no exports in it makes Import fail.
    EXPECT_FALSE(tools_->GetSettingsImport(1)->Import(scratch_.Path(u"Empty")));
}

TEST_F(ToolsLibrary, MovingASettingsSectionMergesKeepingWhatTheNewSectionHas) {
    tools::Settings old_section = tools::OpenSettingsSection(u"PluginsRemoteControl");
    ASSERT_TRUE(old_section.SetString(u"Device", u"IR"));
    ASSERT_TRUE(old_section.SetInteger(u"Repeat Delay", 250));
    ASSERT_TRUE(tools::OpenSettingsSection(u"PluginsRemoteControl\\Buttons").SetString(u"Play", u"P"));
    ASSERT_TRUE(tools::OpenSettingsSection(u"Plugins\\RemoteControl").SetString(u"Device", u"Bluetooth"));

    // The target already holds Device "Bluetooth", which must survive; the source's other values
    // and its Buttons subkey move over.
    ASSERT_TRUE(tools_->MoveSettingsSection(u"PluginsRemoteControl", u"Plugins\\RemoteControl"));

    const tools::Settings moved = tools::OpenSettingsSection(u"Plugins\\RemoteControl");
    EXPECT_EQ(moved.GetString(u"Device", TLString()), u"Bluetooth");
    EXPECT_EQ(moved.GetInteger(u"Repeat Delay", 0), 250);
    EXPECT_EQ(tools::OpenSettingsSection(u"Plugins\\RemoteControl\\Buttons").GetString(u"Play", TLString()), u"P");
    EXPECT_FALSE(tools::OpenExistingSettingsSection(u"PluginsRemoteControl").IsOpen());
    // Moving a section that no longer exists still reports success.
    EXPECT_TRUE(tools_->MoveSettingsSection(u"PluginsRemoteControl", u"Plugins\\RemoteControl"));
}

TEST_F(ToolsLibrary, TranslatesIntoTheUsersLanguage) {
    tltools::ITranslator* translator = tools_->GetTranslator(1);
    EXPECT_EQ(translator->CurrentLanguage(), u"English");
    EXPECT_EQ(tools::Translate(u"Install Error"), u"Install Error");

    // A fresh library reads the language the user chose.
    ASSERT_TRUE(tools::OpenSettingsSection(u"Properties").SetString(u"Language", u"German"));
    // The library is reloaded so the new library picks up the stored language.
    tltools::TLModuleLoader::Get().UnloadAll();
    ASSERT_TRUE(tltools::TLModuleLoader::Get().Load(tltools::kToolsSlot));
    // The translator is fetched again because the old pointer belonged to the unloaded library.
    translator = tools::Interface()->GetTranslator(1);
    EXPECT_EQ(translator->CurrentLanguage(), u"German");
    EXPECT_EQ(tools::Translate(u"Install Error"), u"Installationsfehler");
    // The trailing line breaks are part of the lookup key and are kept in the translation.
    EXPECT_EQ(tools::Translate(u"Install Wizard encountered a critical error and must close.\r\n\r\n"),
              u"Der Installationsassistent hat einen schwerwiegenden Fehler festgestellt und muss beendet werden."
              u"\r\n\r\n");
    EXPECT_EQ(tools::Translate(u"A text nobody translated"), u"A text nobody translated");
}

TEST_F(ToolsLibrary, FallsBackToEnglishForALanguageWithoutFile) {
    // No translation file exists for this language, so the reloaded library falls back to English.
    ASSERT_TRUE(tools::OpenSettingsSection(u"Properties").SetString(u"Language", u"Klingon"));
    tltools::TLModuleLoader::Get().UnloadAll();
    ASSERT_TRUE(tltools::TLModuleLoader::Get().Load(tltools::kToolsSlot));
    EXPECT_EQ(tools::Interface()->GetTranslator(1)->CurrentLanguage(), u"English");
    EXPECT_EQ(tools::Translate(u"Install Error"), u"Install Error");
}

TEST_F(ToolsLibrary, LanguageSelectionStoresTheChoice) {
    // The dialog titled Language is answered with German.
    tltest::DialogAnswer user(u"Language", u"German");
    // The choice takes effect at once and is stored under Properties\Language for the next load.
    const bool chosen = tools_->GetTranslator(1)->ShowLanguageSelection(nullptr);
    EXPECT_TRUE(user.Answered());
    EXPECT_TRUE(chosen);
    EXPECT_EQ(tools_->GetTranslator(1)->CurrentLanguage(), u"German");
    EXPECT_EQ(tools::OpenSettingsSection(u"Properties").GetString(u"Language", TLString()), u"German");
}

TEST_F(ToolsLibrary, FindsTextWithOrWithoutCase) {
    tltools::IStringService* strings = tools_->GetStringService(1);
    // The result is a zero-based index, with -1 for no match. In "Corvane, Inc." the 'I' sits at
    // index 9, so only the case-ignoring search finds "inc".
    EXPECT_EQ(strings->FindText(u"Corvane, Inc.", u"inc", tltools::IStringService::kIgnoreCase), 9);
    EXPECT_EQ(strings->FindText(u"Corvane, Inc.", u"inc", tltools::IStringService::kExact), -1);
    EXPECT_EQ(strings->FindText(u"Corvane, Inc.", u"Inc", tltools::IStringService::kExact), 9);
}

TEST_F(ToolsLibrary, TakesTheSkinFileAndAnswersItsColours) {
    tltools::ISkinService* skin = tools_->GetSkinService(1);
    // Before any skin file is set, every colour lookup returns the caller's fallback.
    EXPECT_EQ(skin->GetColor(u"Window", 0x123456), 0x123456u);
    // A folder path is refused; SetSkinFile wants the skin file itself.
    EXPECT_FALSE(skin->SetSkinFile(program_ + u"Skins\\Standard View\\"));
    EXPECT_TRUE(skin->SetSkinFile(program_ + u"Skins\\Standard View\\Standard.tlskin"));
    EXPECT_EQ(skin->GetColor(u"Window", 0), 0xF4F1EEu);
    EXPECT_EQ(skin->GetColor(u"Unknown", 7), 7u);
}

TEST_F(ToolsLibrary, LogsIntoTheLogFileWithTheProcessId) {
    EXPECT_EQ(tools_->GetLogFilePath(), tltest::LogFilePath());
    // The file size is taken before logging, so only lines written after this point are searched.
    const uint64_t start = tltest::LogFileSize();
    tools::Log(u"ToolsLibraryTest", u"a line to find");
    EXPECT_TRUE(tltest::LogContains(GetCurrentProcessId(), u"ToolsLibraryTest: a line to find", start));
}

// A window standing in for the running product's main window.
class ProductWindow {
public:
    // The window gets the product's class name and title, so the running-product lookup can find
    // this window as if the product were running.
    ProductWindow() {
        WNDCLASSW window_class{};
        window_class.lpfnWndProc = Procedure;
        window_class.hInstance = GetModuleHandleW(nullptr);
        window_class.lpszClassName = L"QVFrame";
        RegisterClassW(&window_class);
        window_ = CreateWindowExW(0, L"QVFrame", L"Tonehall", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    }
    ~ProductWindow() {
        // Close may already have destroyed the window. The class is unregistered so that a later
        // ProductWindow in the same process can register it again.
        if (IsWindow(window_)) DestroyWindow(window_);
        UnregisterClassW(L"QVFrame", GetModuleHandleW(nullptr));
    }
    HWND window() const { return window_; }
    // The window procedure is static, so the received text is kept in a static. It is written on
    // the window's thread and read on the test thread.
    static TLString received;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
        // WM_COPYDATA is always sent rather than posted, so by the time PostCommandLine returns,
        // the text has been stored here.
        if (message == WM_COPYDATA) {
            const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
            received = TLString(static_cast<const char16_t*>(data->lpData));
            return TRUE;
        }
        return DefWindowProcW(window, message, wparam, lparam);
    }
    HWND window_;
};
TLString ProductWindow::received;

TEST_F(ToolsLibrary, FindsTheRunningProductHandsItCommandsAndClosesIt) {
    tltools::IRunningProduct* running = tools_->GetRunningProduct(1);
    EXPECT_FALSE(running->IsRunning());
    EXPECT_FALSE(tools_->GetProcessPosting(1)->PostCommandLine(u"/play"));

    std::atomic<DWORD> product_thread{0};
    // The window is created on this thread because its messages are delivered to the thread that
    // created it, and this loop must pump them while the test thread calls into the library.
    std::thread product([&] {
        ProductWindow window;
        product_thread = GetCurrentThreadId();
        MSG message;
        while (IsWindow(window.window()) && GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    });
    // Should closing fail, the window's thread still ends, and the test with it.
    const auto end_product = [&] {
        while (!product_thread) Sleep(10);
        // WM_QUIT makes GetMessageW return 0. The thread therefore ends whether or not Close
        // destroyed the window.
        PostThreadMessageW(product_thread, WM_QUIT, 0, 0);
        product.join();
    };
    // This polls for up to 100 × 20 ms = 2 s while the window thread starts.
    for (int i = 0; i < 100 && !running->IsRunning(); ++i) Sleep(20);
    EXPECT_TRUE(running->IsRunning());
    EXPECT_NE(running->MainWindow(), nullptr);
    EXPECT_TRUE(tools_->GetProcessPosting(1)->PostCommandLine(u"/play \"C:\\Music\\a.mp3\""));
    EXPECT_EQ(ProductWindow::received, u"/play \"C:\\Music\\a.mp3\"");
    // Close waits up to 10000 ms for the product's window to go away.
    EXPECT_TRUE(running->Close(10000));
    end_product();
    EXPECT_FALSE(running->IsRunning());
}

TEST_F(ToolsLibrary, DispatchesWaitingMessagesAndAnswersMetrics) {
    tltools::IMessageDispatcher* dispatcher = tools_->GetMessageDispatcher(1);
    EXPECT_EQ(dispatcher->GetMetric(SM_CXSCREEN), GetSystemMetrics(SM_CXSCREEN));
    // The counter is static so that the lambda can stay capture-less and convert to a TIMERPROC.
    static int timer_calls = 0;
    // With a null window, the timer's WM_TIMER goes to this thread's queue and carries the
    // callback.
    const UINT_PTR timer = SetTimer(nullptr, 0, 1, [](HWND, UINT, UINT_PTR, DWORD) { ++timer_calls; });
    // Until the timer's message waits in the queue.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 60000, QS_TIMER), WAIT_OBJECT_0);
    // Dispatching the waiting WM_TIMER is what calls the callback; nothing else on this thread
    // pumps messages.
    dispatcher->DispatchPending();
    KillTimer(nullptr, timer);
    // The 1 ms timer may fire more than once before it is killed, hence at least one call.
    EXPECT_GE(timer_calls, 1);
}

}  // namespace
