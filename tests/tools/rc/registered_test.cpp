// The fixture script tests/fixtures/rc/forms.rc, compiled into this test by the build,
// read back through FindResource / LoadResource / LockResource byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/win/kernel/module.h"
#include "platform/win/kernel/resource.h"
#include "tests/tools/rc/fixtures_dir.h"
#include "tests/tools/rc/template_bytes.h"

namespace {

// Compares what the resource calls return with bytes laid out by hand or with the fixture image
// itself. Handles from Read collect in loaded_ and are freed in TearDown, which also runs after a
// failed assertion.
class RegisteredResourceTest : public ::testing::Test {
  protected:
    void TearDown() override {
        for (HGLOBAL loaded : loaded_) {
            FreeResource(loaded);
        }
    }

    std::vector<uint8_t> Read(LPCSTR name, LPCSTR type) {
        const HRSRC found = FindResource(PROGRAM_INSTANCE, name, type);
        if (found == 0) {
            // ADD_FAILURE rather than a fatal assertion, which cannot be used in a function that
            // returns a value. The empty result then fails the caller's comparison too.
            ADD_FAILURE() << "resource not found";
            return {};
        }
        const HGLOBAL loaded = LoadResource(PROGRAM_INSTANCE, found);
        loaded_.push_back(loaded);
        const auto* bytes = static_cast<const uint8_t*>(LockResource(loaded));
        std::vector<uint8_t> out(bytes, bytes + SizeofResource(PROGRAM_INSTANCE, found));
        UnlockResource(loaded);
        return out;
    }

    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // vector.
    static std::vector<uint8_t> Fixture(const std::string& name) {
        std::ifstream in(FixturesDir() + "/rc/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::vector<HGLOBAL> loaded_;
};

TEST_F(RegisteredResourceTest, DialogTemplateReadsBackByteForByte) {
    TemplateBytes expected;
    // Style, item count 8, then x, y, width and height.
    expected.Dword(0x50CE0040).Byte(8).Word(18).Word(18).Word(312).Word(89);
    // Menu and class are empty texts, then comes the caption. Point size and face follow only
    // because the style has bit 0x40.
    expected.Text("").Text("").Text(" D o n n \xE9 e s   K 7 ").Word(8).Text("Helv");
    expected.Item(10, 7, 38, 12, -1, 0x50020000, 0x82,
                  " R\xE9"
                  "f\xE9rence");
    // 0x50810000 is child and visible (0x50000000), border (0x00800000) and tab stop (0x00010000);
    // item 604 below lacks the border bit.
    expected.Item(58, 7, 38, 12, 601, 0x50810000, 0x81, "");
    expected.Item(10, 26, 38, 12, -1, 0x50020000, 0x82,
                  " Pr\xEAt\xE9"
                  "e \xE0");
    expected.Item(58, 26, 108, 12, 604, 0x50010080, 0x81, "");  // NOT WS_BORDER took the border off
    // Class byte 0 goes with a class given by name, here and in the next item.
    expected.Item(10, 47, 290, 5, -1, 0x50000003, 0, "", "BorShade");
    expected.Item(10, 58, 40, 24, 1, 0x50010001, 0, "OK", "BorBtn");
    expected.Item(19, 116, 32, 12, 404, 0x50010003, 0x80, "N&&B.");  // "button" is the predefined class
    expected.Item(282, 7, 18, 20, -1, 0x50000003, 0x82, "cover");
    // The name is in lower case on purpose of the lookup: parsed_test.cpp finds the same dialog in
    // upper case, so case must not matter.
    EXPECT_EQ(Read("dialog_donneesrfk7", RT_DIALOG), expected.bytes);
}

TEST_F(RegisteredResourceTest, DialogWithoutFontHasNoFontBlock) {
    TemplateBytes expected;
    // Without bit 0x40 in the style, the items start right after the caption.
    expected.Dword(0x80400000).Byte(2).Word(18).Word(19).Word(142).Word(70);
    expected.Text("").Text("BorDlg").Text("");
    expected.Item(11, 19, 119, 9, 102, 0x50020000, 0x82, "");
    expected.Item(11, 41, 119, 10, 103, 0x50020000, 0x82, "");
    EXPECT_EQ(Read("STATUS", RT_DIALOG), expected.bytes);
}

TEST_F(RegisteredResourceTest, MenuTemplateHasPopupsWithoutIdsAndEndFlags) {
    TemplateBytes expected;
    expected.Word(0).Word(0);
    // A pop-up (0x10) has no id word, so its text follows the flags at once. Bit 0x80 marks the
    // last entry of a level: "&Quitter" ends the first pop-up, and 0x90 is a pop-up that ends the
    // menu bar.
    expected.Word(0x10).Text("&Fichier");
    expected.Word(0x80).Word(101).Text("&Quitter");
    expected.Word(0x90).Text("\b&Aide");
    expected.Word(0x08).Word(131).Text("&A propos de ...");
    // A separator is an ordinary entry with flags 0, id 0 and an empty text.
    expected.Word(0).Word(0).Text("");
    expected.Word(0x81).Word(132).Text(
        "&Donn\xE9"
        "es");
    EXPECT_EQ(Read(MAKEINTRESOURCE(800), RT_MENU), expected.bytes);
    // The text "#800" must find the same resource as the integer name 800.
    EXPECT_EQ(Read("#800", RT_MENU), expected.bytes);
}

TEST_F(RegisteredResourceTest, ImagesAreTheirPngFilesAndCursorsLeadWithTheHotspot) {
    EXPECT_EQ(Read("BOBX", RT_BITMAP), Fixture("bobx.png"));
    EXPECT_EQ(Read("Cover", RT_ICON), Fixture("cover.png"));
    // The hotspot is two 16-bit words, low byte first: 8, 0 is 8 and 4, 0 is 4. The PNG follows
    // unchanged.
    std::vector<uint8_t> cursor = {8, 0, 4, 0};
    const std::vector<uint8_t> png = Fixture("split.png");
    cursor.insert(cursor.end(), png.begin(), png.end());
    EXPECT_EQ(Read(MAKEINTRESOURCE(1000), RT_CURSOR), cursor);
}

TEST_F(RegisteredResourceTest, OnlyTheRightTypeAndModuleFindIt) {
    EXPECT_EQ(FindResource(PROGRAM_INSTANCE, "STATUS", RT_MENU), 0);
    // A name that is only the beginning of an existing one must not match.
    EXPECT_EQ(FindResource(PROGRAM_INSTANCE, "STATU", RT_DIALOG), 0);
    EXPECT_EQ(FindResource(PROGRAM_INSTANCE + 5, "STATUS", RT_DIALOG), 0);
    EXPECT_NE(FindResource(0, "STATUS", RT_DIALOG), 0);  // 0 stands for the program
}

}  // namespace
