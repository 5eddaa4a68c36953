#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/Ref.h"
#include "engine/SpriteFrame.h"
#include "engine/Value.h"

namespace engine {

// Named sprite frames loaded from atlas plists. Main thread only.
//
// Atlas plist layout:
//   <dict>
//     <key>frames</key>
//     <dict>
//       <key>hero_idle_0.png</key>           frame name
//       <dict>
//         <key>frame</key><string>{{x,y},{w,h}}</string>   rect, top-left origin
//         <key>rotated</key><true/>                        optional, default false
//         <key>offset</key><string>{x,y}</string>          optional, default {0,0}
//         <key>sourceSize</key><string>{w,h}</string>      optional, default {w,h}
//       </dict>
//     </dict>
//     <key>metadata</key>                    optional
//     <dict><key>textureFileName</key><string>hero.png</string></dict>
//   </dict>
// The texture name is looked up beside the plist first, then through the
// search paths; without one the plist's own name with ".png" is used. Brace
// strings that do not parse give zeros and a warning.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // False (with one warning per name) when the plist is missing or is not
    // an atlas. A missing texture still registers the frames, on an empty
    // texture. Loading a plist again does nothing; a frame whose name is
    // already taken replaces the older frame.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Null, with one warning per name, when there is no such frame.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    std::size_t getSpriteFrameCount() const { return frames_.size(); }
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    // Removes the frames this plist added that no later file replaced.
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    // Back to an empty cache (tests, restarts).
    void reset();

private:
    struct Entry {
        RefPtr<SpriteFrame> frame;
        std::string sourcePlist;
    };

    // Picks the texture once the plist at `path` has been read.
    using TextureChooser = std::function<Texture2D*(const std::string& path, const ValueMap& atlas)>;

    SpriteFrameCache() = default;

    bool load(const std::string& plist, const TextureChooser& chooseTexture);
    void addFrames(const std::string& plistPath, const ValueMap& frames, Texture2D* texture);
    std::string plistKey(const std::string& plist) const;

    // Looked up by name several times a tick; the order is never read.
    std::unordered_map<std::string, Entry> frames_;
    std::set<std::string> loadedPlists_;
};

} // namespace engine
