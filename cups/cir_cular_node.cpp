/*
 * Builds a clipping node whose stencil is a filled circle, so content handed to setClipNode shows
 * through that shape. init prepares the stencil and setClipNode adds the content as a child.
 */
#include "cups/cir_cular_node.h"

#include <vector>

#include "cups/circle_vertices.h"
#include "engine/draw/draw_node.h"

CirCularNode* CirCularNode::create(float radius) {
    return engine::create<CirCularNode>(radius);
}

CirCularNode::~CirCularNode() = default;

bool CirCularNode::init(float radius) {
    engine::DrawNode* stencil = engine::DrawNode::create();
    if (!stencil || !engine::ClippingNode::init()) {
        return false;
    }
    const std::vector<engine::Vec2> circle = cups::circleVertices(radius);
    const engine::Color4F green{0, 1, 0, 1};
    stencil->drawPolygon(circle.data(), static_cast<int>(circle.size()), green, 1, green);
    setStencil(stencil);
    return true;
}

void CirCularNode::setClipNode(engine::Node* node) {
    // Null is recorded but not added as a child.
    clipNode_ = node;
    if (node) {
        addChild(node);
    }
}
