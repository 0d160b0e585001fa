#pragma once

namespace seven {

// The root of the class tree: what an event handler receives as its sender.
class TObject {
public:
    TObject() = default;
    TObject(TObject const&) = delete;
    TObject& operator=(TObject const&) = delete;
    virtual ~TObject() = default;
};

}
