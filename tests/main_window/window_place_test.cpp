/*
 * Checks how window places are kept in the configuration document, one per GUI index, and when a
 * place fits a work area. StoreWindowPlace edits the document in memory and tells whether it
 * changed; SavedWindowPlace reads an entry back or gives nullopt. FitsWorkArea needs no document
 * and only compares two rectangles.
 */
#include "window/window_place.h"

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

#include "base/json_file.h"

namespace nuvex {

namespace {

// Writes members in their stored order, so comparing the text also checks where each one stands.
std::string Text(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

rapidjson::Document Parsed(const char* text) {
    rapidjson::Document document;
    // EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_TRUE(ParseJsonText(text, document).ok) << text;
    return document;
}

TEST(WindowPlace, StoredBeforeModeAndReadBackPerGui) {
    rapidjson::Document config = Parsed(R"({"name":"x","_mode":1})");
    EXPECT_TRUE(StoreWindowPlace(config, 1, WindowPlace{10, 20, 700, 500}));
    // Index 0 lands after 1: entries keep the order of storing, not of number.
    EXPECT_TRUE(StoreWindowPlace(config, 0, WindowPlace{0, 0, 300, 200}));
    EXPECT_EQ(Text(config),
              R"({"name":"x","_window":{"1":{"x":10,"y":20,"width":700,"height":500},)"
              R"("0":{"x":0,"y":0,"width":300,"height":200}},"_mode":1})");
    EXPECT_EQ(SavedWindowPlace(config, 1), (WindowPlace{10, 20, 700, 500}));
    EXPECT_EQ(SavedWindowPlace(config, 2), std::nullopt);
    // The same place again changes nothing, so nothing need be written.
    EXPECT_FALSE(StoreWindowPlace(config, 1, WindowPlace{10, 20, 700, 500}));
    // One differing field, x going from 10 to 11, is enough to count as a change.
    EXPECT_TRUE(StoreWindowPlace(config, 1, WindowPlace{11, 20, 700, 500}));
    EXPECT_EQ(SavedWindowPlace(config, 1), (WindowPlace{11, 20, 700, 500}));
}

TEST(WindowPlace, DamagedEntriesAreNoPlace) {
    // In turn: an array for "_window", a missing height, a height as a string, a zero width, a
    // fractional x, and a number for the entry.
    const char* const damaged[] = {
        R"({"_window":[]})",
        R"({"_window":{"0":{"x":1,"y":2,"width":3}}})",
        R"({"_window":{"0":{"x":1,"y":2,"width":3,"height":"4"}}})",
        R"({"_window":{"0":{"x":1,"y":2,"width":0,"height":4}}})",
        R"({"_window":{"0":{"x":1.5,"y":2,"width":3,"height":4}}})",
        R"({"_window":{"0":7}})",
    };
    for (const char* text : damaged) {
        rapidjson::Document config = Parsed(text);
        EXPECT_EQ(SavedWindowPlace(config, 0), std::nullopt) << text;
        // Storing over a damaged entry replaces it.
        EXPECT_TRUE(StoreWindowPlace(config, 0, WindowPlace{1, 2, 3, 4})) << text;
        EXPECT_EQ(SavedWindowPlace(config, 0), (WindowPlace{1, 2, 3, 4})) << text;
    }
}

TEST(WindowPlace, FitsOnlyWhollyInsideTheWorkArea) {
    const WindowPlace area{0, 30, 1280, 994};
    struct Case {
        WindowPlace place;
        bool fits;
    };
    // The area's right edge is 1280 and its bottom 30 + 994 = 1024. Touching them fits; 800 + 481
    // = 1281 and 600 + 425 = 1025 are each one too far.
    const Case cases[] = {
        {{0, 30, 1280, 994}, true},     {{100, 100, 500, 400}, true},
        {{-1, 100, 500, 400}, false},   {{100, 29, 500, 400}, false},
        {{800, 100, 481, 400}, false},  {{100, 600, 500, 425}, false},
        {{5000, 100, 500, 400}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitsWorkArea(c.place, area), c.fits)
            << c.place.x << "," << c.place.y << " " << c.place.width << "x" << c.place.height;
    }
}

}  // namespace

}  // namespace nuvex
