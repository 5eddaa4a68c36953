/*
 * Gives skeleton tests a running engine with files to load, and helpers that load, show, record
 * and run an armature. Files are looked up in the scratch directory first and then in the fixtures
 * folder. Tests load data first, build an armature from it, attach recording, then run frames,
 * since only events fired after record() reach the shared list.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/EventObject.h"
#include "engine/skeleton/SkeletonFactory.h"

namespace skeletontest {

// An engine with the skeleton fixtures on the search path, the atlas picture
// (4 x 4 pixels) written to a scratch directory, a fresh factory, and the
// log's warnings collected.
class SkeletonFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // mkdtemp overwrites the trailing XXXXXX in place, so the string has to be writable, and
        // scratch_ is taken from it only after the call.
        std::string dirTemplate = (std::filesystem::temp_directory_path() / "skeleton-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(dirTemplate.data()), nullptr);
        scratch_ = dirTemplate;
        engine::FileUtils::getInstance()->setSearchPaths({scratch_.string(), std::string(GAME_TEST_FIXTURES) + "/skeleton"});
        writeAtlasPicture();
        factory()->reset();
        engine::TextureCache::getInstance()->reset();
        engine::Log::forgetWarnedKeys();
        engine::Log::setSink([this](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Warning) warnings.push_back(text);
        });
    }

    void TearDown() override {
        // The engine goes down before its files do. The error_code overload keeps a failed delete
        // from throwing out of the tear-down.
        EngineFixture::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(scratch_, ignored);
    }

    static engine::skeleton::SkeletonFactory* factory() { return engine::skeleton::SkeletonFactory::getInstance(); }

    void loadHero() {
        ASSERT_TRUE(factory()->loadSkeletonData("hero.xml", "hero"));
        ASSERT_TRUE(factory()->loadTextureAtlas("hero-atlas.xml", "hero"));
    }

    // Built, put on stage and returned.
    engine::skeleton::Armature* onStage(const std::string& armatureName) {
        engine::skeleton::Armature* armature = factory()->buildArmature(armatureName);
        scene->addChild(armature);
        return armature;
    }

    // Records every event of `armature` as "tick type [name]".
    void record(engine::skeleton::Armature* armature) {
        using engine::skeleton::EventObject;
        for (const std::string& type : {EventObject::START, EventObject::LOOP_COMPLETE, EventObject::COMPLETE,
                                        EventObject::FRAME_EVENT, EventObject::SOUND_EVENT}) {
            // All recorded armatures append to the same list, so recording two of them mixes their
            // lines in firing order.
            armature->addEventListener(type, [this](EventObject* event) {
                std::string line = std::to_string(tick) + " " + event->getType();
                if (!event->getName().empty()) line += " " + event->getName();
                events.push_back(line);
            });
        }
    }

    // Runs `frames` frames of 1/60 s, counting them in `tick`.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the step, so events of the first frame read as tick 1, not 0.
            ++tick;
            step();
        }
    }

    std::vector<std::string> warnings;
    std::vector<std::string> events;
    int tick = 0;

private:
    void writeAtlasPicture() {
        std::vector<std::uint8_t> pixels;
        // Sixteen RGBA pixels whose green rises from 0 to 240 in steps of 16, so no two are alike
        // and the value stays within a byte.
        for (int i = 0; i < 16; ++i) pixels.insert(pixels.end(), {255, static_cast<std::uint8_t>(i * 16), 0, 255});
        engine::Image image;
        ASSERT_TRUE(image.initWithRawData(pixels.data(), 4, 4));
        ASSERT_TRUE(image.saveToPNG((scratch_ / "skeleton-test-atlas.png").string()));
    }

    std::filesystem::path scratch_;
};

} // namespace skeletontest
