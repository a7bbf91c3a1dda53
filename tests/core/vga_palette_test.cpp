/*
 * Checks that vgaColourOf maps a screen mode's colour numbers to the 16 VGA colours and that
 * vgaRgb gives those their RGB values.
 */
#include "core/vga_palette.h"

#include <gtest/gtest.h>

namespace wex {
namespace {

TEST(VgaPalette, ColoursStandInBiosOrder) {
    struct Case {
        std::uint8_t colour;
        Rgb rgb;
    };
    // Bit 1 is blue, 2 green and 4 red, each worth 0xAA, and 8 adds 0x55 to all three: 12 is 8 +
    // 4, so FF 55 55. Colour 6 is the exception, brown with its green at 0x55.
    const Case cases[] = {
        {0, {0x00, 0x00, 0x00}},  {1, {0x00, 0x00, 0xAA}},  {2, {0x00, 0xAA, 0x00}},
        {4, {0xAA, 0x00, 0x00}},  {6, {0xAA, 0x55, 0x00}},  {7, {0xAA, 0xAA, 0xAA}},
        {8, {0x55, 0x55, 0x55}},  {12, {0xFF, 0x55, 0x55}}, {14, {0xFF, 0xFF, 0x55}},
        {15, {0xFF, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) EXPECT_EQ(vgaRgb(c.colour), c.rgb) << int{c.colour};
}

TEST(VgaPalette, ModeOneHasFourColoursAndItsDefaultTextIsWhite) {
    EXPECT_EQ(vgaColourOf(ScreenMode::Mode1, 0), 0);
    EXPECT_EQ(vgaColourOf(ScreenMode::Mode1, 1), 11);
    EXPECT_EQ(vgaColourOf(ScreenMode::Mode1, 2), 13);
    EXPECT_EQ(vgaColourOf(ScreenMode::Mode1, modeInfo(ScreenMode::Mode1).defaultTextColour), 15);
    EXPECT_EQ(vgaColourOf(ScreenMode::Mode1, 7), 15) << "only two bits count in mode 1";
    EXPECT_EQ(vgaColourOf(ScreenMode::Mode12, 4), 4);
    EXPECT_EQ(vgaColourOf(ScreenMode::Start, 7), 7);
}

}  // namespace
}  // namespace wex
