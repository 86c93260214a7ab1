// The round clip that shows avatars: a clipping node whose stencil is a filled circle.
#pragma once

#include "engine/base/ref.h"
#include "engine/draw/clipping_node.h"

// Shows the held node only inside a circle of the radius it was created with.
class CirCularNode : public engine::ClippingNode {
  public:
    // A circle clip of the given radius about the node's origin. Null on failure.
    static CirCularNode* create(float radius);

    ~CirCularNode() override;
    using engine::ClippingNode::init;
    bool init(float radius);

    // The node shown inside the circle, or null.
    engine::Node* getClipNode() const { return clipNode_.get(); }
    // Holds `node` and adds it as a child; the node held before stays a child.
    virtual void setClipNode(engine::Node* node);

  private:
    engine::RefPtr<engine::Node> clipNode_;
};
