// What the two programs say of themselves: the version resource that
// Explorer and Apps & features show, and the manifest that tells Windows
// to run them with the user's own rights on every version they support.
#include <gtest/gtest.h>

#include <string>

#include "program_resources.h"

namespace {

// The release number as project(VERSION) sets it, and in the four-part form.
const std::string kVersion = QUILLON_VERSION;
const std::string kFullVersion = kVersion + ".0";

struct ProgramFile {
    const char* path;
    const char* description;
};

// The programs as built and as shipped (stripped) in the installer and zip.
const ProgramFile kPrograms[] = {
    {QUILLON_BUILT_DESK, "Event 'Quillon events and notification options"},
    {QUILLON_BUILT_HERALD, "Event 'Quillon notifier"},
    {QUILLON_SHIP_DIR "/quillon_desk.exe", "Event 'Quillon events and notification options"},
    {QUILLON_SHIP_DIR "/quillon_herald.exe", "Event 'Quillon notifier"},
};

TEST(ShippedPrograms, TellTheirProductDescriptionAndVersion) {
    for (const auto& program : kPrograms) {
        SCOPED_TRACE(program.path);
        const VersionResource version(program.path);
        EXPECT_EQ(version.FileVersion(), kFullVersion);
        EXPECT_EQ(version.ProductVersion(), kFullVersion);
        EXPECT_EQ(version.String("ProductName"), "Event 'Quillon");
        EXPECT_EQ(version.String("FileDescription"), program.description);
        EXPECT_EQ(version.String("FileVersion"), kFullVersion);
        EXPECT_EQ(version.String("ProductVersion"), kVersion);
    }
}

TEST(ShippedPrograms, AskForTheUsersOwnRightsAndTheControlsOfToday) {
    const char* const kSupportedOs[] = {
        "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // Windows 7
        "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // Windows 8
        "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // Windows 8.1
        "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // Windows 10 and 11
    };
    for (const auto& program : kPrograms) {
        SCOPED_TRACE(program.path);
        const std::string manifest = EmbeddedManifest(program.path);
        ASSERT_FALSE(manifest.empty()) << "no manifest";
        EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
        for (const char* os : kSupportedOs)
            EXPECT_NE(manifest.find(std::string("<supportedOS Id=\"") + os + "\"/>"),
                      std::string::npos)
                << os;
        // Without it Windows draws every control as Windows 2000 did.
        EXPECT_NE(manifest.find("<assemblyIdentity type=\"win32\" "
                                "name=\"Microsoft.Windows.Common-Controls\" "
                                "version=\"6.0.0.0\" processorArchitecture=\"x86\" "
                                "publicKeyToken=\"6595b64144ccf1df\""),
                  std::string::npos)
            << "no dependency on version 6 of the common controls";
    }
}

// At 125 or 150 % Windows scales a program that is not DPI-aware as a
// bitmap, blurring its text, unless the program asks for GDI scaling
// (Windows 10 1703 and later): the layout stays in the dialogs' own pixels
// and the text is drawn at the display's resolution. Declaring the program
// DPI-aware would switch GDI scaling off.
TEST(ShippedPrograms, AskForCrispTextOnScaledDisplays) {
    for (const auto& program : kPrograms) {
        SCOPED_TRACE(program.path);
        const std::string manifest = EmbeddedManifest(program.path);
        EXPECT_NE(manifest.find("<gdiScaling "
                                "xmlns=\"http://schemas.microsoft.com/SMI/2017/WindowsSettings\">"
                                "true</gdiScaling>"),
                  std::string::npos);
        EXPECT_EQ(manifest.find("dpiAware"), std::string::npos);
    }
}

TEST(ShippedPrograms, TheInstallerAsksForNoAdministratorRights) {
    const std::string manifest = EmbeddedManifest(QUILLON_INSTALLER);
    ASSERT_FALSE(manifest.empty()) << "no manifest";
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
    EXPECT_EQ(manifest.find("requireAdministrator"), std::string::npos);
    EXPECT_EQ(VersionResource(QUILLON_INSTALLER).String("ProductVersion"), kVersion);
}

}  // namespace
