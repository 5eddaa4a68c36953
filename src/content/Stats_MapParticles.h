#pragma once

#include <memory>
#include <span>
#include <string>

class Game;
class TParticleObject;

// The map's ambience for one battle: decor placed at the start (fairies,
// fish) and per tick rain, snow, wind, dust, sparks, steam, flames, geysers
// and drops. Every particle goes to the battle layer; nothing is made while
// the map-particle setting is off.
class Stats_MapParticles {
public:
    Stats_MapParticles(Game* game, std::string mapKey) : game_(game), mapKey_(std::move(mapKey)) {}

    // The start decor, once when the fighters are made.
    void mapInit();
    // One tick of the ambience.
    void EnterFrame();

    // Map coordinates with y down from the map's top, turned into the battle
    // layer's.
    void createParticle(float x, float y, const std::string& kind, int noHitTicks,
                        std::unique_ptr<TParticleObject> motion, const std::string& prefix, const std::string& label,
                        int startFrame, bool forced);

    const std::string& getMapKey() const { return mapKey_; }
    int getCounter() const { return counter_; }

private:
    using Rule = void (Stats_MapParticles::*)();
    struct MapRule {
        const char* mapKey;
        Rule run;
    };
    static bool enabled();
    void runFor(std::span<const MapRule> rules);

    void templeDecor();
    void forestDecor();

    void guideTick();
    void canyonTick();
    void gorgeTick();
    void factoryTick();
    void cavesbTick();
    void streetTick();
    void forestTick();
    void cavesTick();
    void junkyardTick();
    void constructionTick();
    void cqcTick();
    void frigateTick();
    void volcanoTick();

    // A per-tick request in map coordinates, label "idle", not forced.
    void ambient(float x, float y, const std::string& kind, int noHitTicks, std::unique_ptr<TParticleObject> motion,
                 const std::string& prefix, int startFrame = 0);
    // A start-decor request in map coordinates, forced, no-hit ticks 0.
    void decor(float x, float y, const std::string& kind, const std::string& prefix, int startFrame);
    // A drop that falls whenever its period divides the counter.
    struct Drip {
        int period;
        float x;
        float y;
    };
    void drip(std::span<const Drip> drips);

    Game* game_;
    std::string mapKey_;
    int counter_ = 0;
};
