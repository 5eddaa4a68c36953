/*
 * Draws one diagonal segment when the layer enters, using the window size at that moment.
 */
#include "frontend/shell/DrawPrimitivesTest.h"

#include "engine/Director.h"
#include "engine/DrawNode.h"

DrawPrimitivesTest* DrawPrimitivesTest::create() { return engine::createAutoreleased<DrawPrimitivesTest>(); }

void DrawPrimitivesTest::onEnter() {
    engine::Layer::onEnter();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::DrawNode* line = engine::DrawNode::create();
    // The third argument is a radius, so half of kLineWidth, 5, gives the full width.
    line->drawSegment({0, 0}, {win.width / 2, win.height / 2}, kLineWidth / 2, {1, 0, 0, 1});
    addChild(line);
}
