// Listener for the fill-by-touch events of a source cup.
#pragma once

class Cup;

// Receives the fill events of a cup; every callback does nothing unless overridden.
class FillCupDelegate {
  public:
    virtual ~FillCupDelegate() = default;

    // A fill touch has been accepted.
    virtual void onTouchCupStarted() {}
    // The 200 ms hold has passed and the drink is rising.
    virtual void onFillCupStarted() {}
    // The touch ended before the hold delay passed; no drink was poured.
    virtual void onFillCupCancelled() {}
    // Filling ended with `area` in the cup after a hold of `seconds` (delay included).
    virtual void onFillCupFinished(float /*area*/, float /*seconds*/, Cup* /*cup*/) {}
};
