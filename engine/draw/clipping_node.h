// A node whose children show only where its stencil node draws (or only where it does not).
#pragma once

#include "engine/base/ref.h"
#include "engine/scene/node.h"

namespace engine {

// The stencil is not a child: it is drawn only into the mask, with the clipping node's
// transform, at every visit, so moving, rotating or replacing it between frames takes effect
// at once, and scaling the clipping node scales stencil and content alike. Clipping nodes
// nest. Without a visible stencil nothing is shown, or everything when inverted.
class ClippingNode : public Node {
  public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    ClippingNode();
    bool init() override;
    bool init(Node* stencil);

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_.get(); }
    // 1 (the default): every drawn stencil fragment counts. Below 1: only texels whose alpha
    // exceeds the threshold count.
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    // Shows the children outside the stencil instead.
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

  private:
    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

}  // namespace engine
