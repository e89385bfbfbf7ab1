// The version resources of the shipped DLLs and the host, read back as Windows' file properties
// read them (GetFileVersionInfoW, VerQueryValueW): every version is the project's.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace pq207test {
namespace {

// The folder of this program, where the build puts the DLLs and the host.
std::wstring binFolder() {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return path.substr(0, path.find_last_of(L"\\/") + 1);
}

std::wstring widened(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

class VersionInfo {
 public:
  explicit VersionInfo(const std::wstring& path) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0) return;
    block_.resize(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, block_.data())) block_.clear();
  }
  bool found() const { return !block_.empty(); }

  const VS_FIXEDFILEINFO* fixed() const {
    return static_cast<const VS_FIXEDFILEINFO*>(query(L"\\"));
  }

  // A text of the first translation the resource lists.
  std::wstring text(const wchar_t* name) const {
    const auto* translation = static_cast<const WORD*>(query(L"\\VarFileInfo\\Translation"));
    if (!translation) return L"(no translation)";
    wchar_t key[64];
    std::swprintf(key, 64, L"\\StringFileInfo\\%04X%04X\\%ls", translation[0], translation[1],
                  name);
    const auto* value = static_cast<const wchar_t*>(query(key));
    return value ? std::wstring(value) : L"(none)";
  }

 private:
  const void* query(const wchar_t* key) const {
    void* value = nullptr;
    UINT length = 0;
    auto* block = const_cast<unsigned char*>(block_.data());
    return VerQueryValueW(block, key, &value, &length) && length > 0 ? value : nullptr;
  }
  std::vector<unsigned char> block_;
};

TEST(VersionResource, ShippedFilesCarryTheProjectVersion) {
  const std::wstring version = widened(PQ207_PROJECT_VERSION);
  const DWORD versionMs = PQ207_VERSION_MAJOR << 16 | PQ207_VERSION_MINOR;
  const DWORD versionLs = PQ207_VERSION_PATCH << 16;
  for (const char* file : {PQ207_SHIPPED_NARROW, PQ207_SHIPPED_WIDE, PQ207_HOST_PROGRAM}) {
    SCOPED_TRACE(file);
    const VersionInfo info(binFolder() + widened(file));
    ASSERT_TRUE(info.found()) << "no version resource";
    const VS_FIXEDFILEINFO* fixed = info.fixed();
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, versionMs);
    EXPECT_EQ(fixed->dwFileVersionLS, versionLs);
    EXPECT_EQ(fixed->dwProductVersionMS, versionMs);
    EXPECT_EQ(fixed->dwProductVersionLS, versionLs);
    EXPECT_EQ(fixed->dwFileType, std::string(file).ends_with(".exe") ? DWORD{VFT_APP} : VFT_DLL);
    EXPECT_EQ(info.text(L"FileVersion"), version);
    EXPECT_EQ(info.text(L"ProductVersion"), version);
    EXPECT_EQ(info.text(L"ProductName"), L"PQ207");
    EXPECT_EQ(info.text(L"OriginalFilename"), widened(file));
    EXPECT_NE(info.text(L"FileDescription").find(L"PQ207"), std::wstring::npos);
  }
  // The two drivers tell themselves apart.
  EXPECT_NE(VersionInfo(binFolder() + widened(PQ207_SHIPPED_NARROW)).text(L"FileDescription"),
            VersionInfo(binFolder() + widened(PQ207_SHIPPED_WIDE)).text(L"FileDescription"));
}

}  // namespace
}  // namespace pq207test
