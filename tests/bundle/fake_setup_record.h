#pragma once
// Where the test bundle's stand-in Setup.exe notes how it was started.

namespace tltest {

inline constexpr wchar_t kFakeSetupRecordFolder[] = L"C:\\tltest";
inline constexpr wchar_t kFakeSetupRecord[] = L"C:\\tltest\\fake-setup.txt";
// The event that lets the stand-in's holding copy end.
inline constexpr wchar_t kFakeSetupRelease[] = L"TLTestFakeSetupRelease";
// Set by the holding copy once it runs; the stand-in ends only then.
inline constexpr wchar_t kFakeSetupHolderReady[] = L"TLTestFakeSetupHolderReady";

}  // namespace tltest
