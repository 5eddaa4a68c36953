#pragma once

// Writes the generated asset pack under one root folder.
//
//   PackWriter out(root, sources);        // sources: the checked-in texts
//                                         // (tools/assetgen), out.sourceRoot()
//   Picture p(64, 32);                    // RGBA, row 0 on top, clear
//   p.fillRect(0, 0, 64, 8, {255, 0, 0}); // also strokeRect, fillEllipse,
//                                         // fillPolygon, blit, paste, scaledDown
//   out.writePng("fight/hp.png", p);
//   out.writePlist("conf/heroname.xml", PlistValue::textDict({{"hero1", "Ada"}}));
//   out.writeSkeleton("fight/effect/start_game", skeletonDoc, regions);
//       // skeleton.xml + texture.xml + texture.png; `regions` are the atlas
//       // pictures by region name, packed into texture.png
//   out.writeFrameSheet("effect.plist", "effect.png", frames);
//       // a sprite-frame list and its picture
//
// Paths are relative to the root with '/' separators; folders are made as
// needed. Output is byte-for-byte the same on every run (no time chunks,
// fixed number formatting, pictures packed in the order given). Failures
// throw std::runtime_error.

#include <filesystem>
#include <string>
#include <vector>

#include "Picture.h"
#include "PlistValue.h"
#include "SkeletonDoc.h"

namespace assetgen {

class PackWriter {
public:
    PackWriter(std::filesystem::path root, std::filesystem::path sourceRoot);

    const std::filesystem::path& root() const { return root_; }
    // Where the checked-in source texts live (e.g. sourceRoot() / "maps").
    const std::filesystem::path& sourceRoot() const { return sourceRoot_; }
    int filesWritten() const { return filesWritten_; }

    void writeText(const std::string& path, const std::string& text);
    void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes);
    void writePng(const std::string& path, const Picture& picture);
    void writePlist(const std::string& path, const PlistValue& value);
    void writeSkeleton(const std::string& folder, const SkeletonDoc& skeleton, const std::vector<NamedPicture>& regions);
    void writeFrameSheet(const std::string& plistPath, const std::string& texturePath,
                         const std::vector<NamedPicture>& frames);

    // The encoders behind the writers, for tests and tools.
    static std::vector<unsigned char> encodePng(const Picture& picture);
    static std::string skeletonXml(const SkeletonDoc& skeleton);

private:
    std::filesystem::path fullPath(const std::string& path) const;

    std::filesystem::path root_;
    std::filesystem::path sourceRoot_;
    int filesWritten_ = 0;
};

} // namespace assetgen
