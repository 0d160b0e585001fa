#pragma once

#include "platform/core/TPersistent.h"

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace seven {

// A part of a window. Controls are owned and freed through Qt's widget tree,
// windows by the application; plain objects a component keeps (a window's
// game state) are freed with the component. Its own state is what Qt's tree
// cannot hold: the loading flag and the objects kept.
class TComponent : public TPersistent {
public:
    // While a description is being read, controls hold back work that depends
    // on more than one property, such as sizing a label to its text.
    bool Loading() const { return m_loading; }
    void BeginLoading() { m_loading = true; }
    // Called once every property from the description has been set.
    virtual void Loaded() { m_loading = false; }

    template <class T>
    T& Keep(std::unique_ptr<T> object)
    {
        T& kept = *object;
        m_kept.emplace_back(std::type_index(typeid(T)), std::shared_ptr<void>(std::move(object)));
        return kept;
    }

    template <class T>
    T* Kept() const
    {
        for (auto const& [type, object] : m_kept) {
            if (type == std::type_index(typeid(T)))
                return static_cast<T*>(object.get());
        }
        return nullptr;
    }

private:
    bool m_loading { false };
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> m_kept;
};

}
