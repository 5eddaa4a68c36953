#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/Types.h"
#include "engine/skeleton/Armature.h"

class Game;
class NodeCtfFlag;
class NodeSpawn;
class NodeWaypoint;
class Unit;
struct TMap;

// The map of a battle: its pictures, the container of the fighters, the map
// nodes read from its description, the collision image and the camera.
// Map coordinates have their origin at the bottom left, y up.
class Arena : public engine::Node {
public:
    // The battle's window when the host sets no view.
    static constexpr float kDefaultWindowWidth = 854;
    static constexpr float kDefaultWindowHeight = 480;

    // Null when the battle has no map row (MatchSettings::useMap).
    static Arena* Create(Game* game);
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The map's own layers and the collision texture.
    void InitBgImg();
    // Reads the map nodes, then starts the match.
    void GetMapInfo();
    // Reads the map description into the registries of FightLoading, the
    // decorations and this arena's own markers, and links the waypoint graph.
    void readMapNodes();
    void setConnectWay();

    // The collision colour at map point (x, y), truncated toward zero:
    // column x, row mapHeight - y of the image; (0, 0, 0, 0) outside the map
    // row's size or the image.
    engine::Color4B pixelAt(float x, float y) const;

    // Places the map at the followed fighter's camera offset and moves the
    // backgrounds in proportion.
    void centerCamer(float cameraX, float cameraY);
    void centerCamer(const Unit* unit);
    // A shake request of strength (x, y) for the followed fighter's running
    // shake: each becomes twice the request when that beats its floor;
    // nothing while screen shake is switched off.
    void setShake(float x, float y, float& shakeX, float& shakeY) const;
    // The same for the battle's selected fighter.
    void setShake(float x, float y) const;
    void setFocus(Unit* unit, float value);
    // The camera's tick: follows the selected fighter unless the battle is
    // being left, and starts the decorations that are due.
    void EnterFrame();

    NodeCtfFlag* getFlag(int team) const { return team == 1 ? flag1 : flag2; }
    // The waypoint of a one-letter id; null beyond the table.
    NodeWaypoint* getWpOb(const std::string& letter) const;
    void toggleLights() {}
    void destroy() {}

    // Truncates toward zero, saturating at the int range; NaN is 0.
    static int toWholePixels(float value);
    // Director's window, or 854 x 480 without a view.
    static engine::Size windowSize();

    Game* game = nullptr;
    std::vector<NodeWaypoint*> waypointTable;
    engine::Sprite* backLayer = nullptr;
    engine::Sprite* frontLayer = nullptr;
    engine::Node* unitLayer = nullptr;
    engine::RefPtr<engine::Texture2D> pixelMap;
    engine::RefPtr<NodeSpawn> startSpawn;
    std::vector<engine::skeleton::Armature*> decorations;
    std::vector<int> decorationTicks;
    std::vector<int> decorationStarts;
    NodeCtfFlag* flag1 = nullptr;
    NodeCtfFlag* flag2 = nullptr;
    Unit* focusUnit = nullptr;
    float focusLook = 0;
    float focusLookTarget = 0;
    engine::skeleton::Armature* elevator = nullptr;
    engine::skeleton::Armature* door = nullptr;
    std::array<engine::Sprite*, 4> bouncePads{};
    int shakeFloorX = 0;
    int shakeFloorY = 0;
    // The map point the player's automatic aim heads for.
    int aimPointX = 0;
    int aimPointY = 0;

private:
    // Team numbers the map's sides get in this battle.
    struct Sides {
        int t1 = 1;
        int t2 = 2;
    };
    struct SlotMarker {
        std::string name;
        std::string display;
        float x = 0;
        float y = 0;
        float rotation = 0;
        float scaleX = 1;
        float scaleY = 1;
    };

    void addBackgrounds();
    void addTutorialOverlay(const std::string& mapName);
    void addSea();
    void readSlot(engine::skeleton::Slot& slot, const Sides& sides);
    void readMarker(const SlotMarker& marker, const Sides& sides);
    void readSpawn(const SlotMarker& marker, const Sides& sides);
    void readCtfFlag(const SlotMarker& marker, const Sides& sides);
    // The armature as the slot's display; the slot is hidden when the
    // armature is not loaded.
    engine::skeleton::Armature* showArmature(engine::skeleton::Slot& slot, const std::string& armatureName);
    void addDecoration(engine::skeleton::Slot& slot, const std::string& display);
    void addWaterDrop(float x, float y);
    void addVolcanoFlows();
    void addToBackLayer(engine::Node* node, int zOrder);
    SlotMarker markerOf(const engine::skeleton::Slot& slot) const;

    TMap* map_ = nullptr;
    int waterDrops_ = 0;
};
