#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "ShellFixture.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "frontend/shell/GuideLayer.h"

namespace testsupport {

// The shell fixture with the generated pictures (the tutorial's target,
// hand and mask sizes) and a folder of step files written by the test,
// searched first.
class GuideFixture : public ShellFixture {
protected:
    using Entries = std::map<std::string, std::string>;

    void SetUp() override {
        ShellFixture::SetUp();
        useGeneratedAssets();
        std::string pattern = (std::filesystem::temp_directory_path() / "guide-steps-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        std::filesystem::create_directory(folder_ / "conf");
        engine::FileUtils::getInstance()->addSearchPath(folder_.string(), true);
        GuideLayer::is_showing = false;
    }

    void TearDown() override {
        GuideLayer::is_showing = false;
        ShellFixture::TearDown();
        std::filesystem::remove_all(folder_);
    }

    // Writes "conf/" + name as a dictionary of texts.
    void writeSteps(const std::string& name, const Entries& entries) const {
        std::ofstream out(folder_ / "conf" / name);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
        for (const auto& [key, value] : entries) out << "<key>" << key << "</key><string>" << value << "</string>\n";
        out << "</dict>\n</plist>\n";
    }

    static Entries headStep(int n, const std::string& word, int direct = 0) {
        const std::string p = "step" + std::to_string(n);
        return {{p + "_type", "0"}, {p + "_head", "cammander"}, {p + "_direct", std::to_string(direct)},
                {p + "_word", word}};
    }

    static Entries handStep(int n, const std::string& action, int x = 100, int y = 50, const std::string& reference = "left",
                            int direct = 0) {
        const std::string p = "step" + std::to_string(n);
        return {{p + "_type", "1"},          {p + "_x", std::to_string(x)},      {p + "_y", std::to_string(y)},
                {p + "_width", "80"},        {p + "_height", "60"},              {p + "_reference", reference},
                {p + "_action", action},     {p + "_direct", std::to_string(direct)}};
    }

    // A file of the given steps, counted.
    void writeFile(const std::string& name, std::initializer_list<Entries> steps) const {
        Entries all{{"step_count", std::to_string(steps.size())}};
        for (const Entries& step : steps) all.insert(step.begin(), step.end());
        writeSteps(name, all);
    }

    // An overlay playing the file on the running scene.
    GuideLayer* openGuide(const std::string& file) {
        GuideLayer* layer = GuideLayer::Create();
        layer->showGuide(file);
        director->getRunningScene()->addChild(layer, 10004);
        step();
        return layer;
    }

    // Steps frames until the text is typed out; answers the texts shown
    // from the empty label on, in order, each once. Typing stops on the
    // frame the whole text shows.
    std::vector<std::string> typeOut(GuideLayer* layer) {
        std::vector<std::string> shown{layer->getText()->getString()};
        for (int frame = 0; frame < 600 && layer->isTyping(); ++frame) {
            step();
            const std::string& now = layer->getText()->getString();
            if (shown.back() != now) shown.push_back(now);
            EXPECT_EQ(layer->isTyping(), now.size() < word(layer).size()) << now;
        }
        return shown;
    }

    static std::string word(GuideLayer* layer) { return layer->fullText(); }

private:
    std::filesystem::path folder_;
};

} // namespace testsupport
