#pragma once

#include <concepts>
#include <optional>

#include "platform/state/provider_container.h"

namespace dorvane::platform {

// A plain value computed from the providers it watches, computed again when
// one of them changes. Its dependents hear of it only when the new value
// differs from the old one (for types that can be compared). A computation
// that fails makes every read of it fail with the same error.
template <typename T>
class Provider : public ProviderBase {
public:
    using Value = T;
    using Create = std::function<T(Ref)>;

    class Element : public detail::ElementBase {
    public:
        Element(ProviderContainer& container, const ProviderBase& provider, Create create)
            : ElementBase(container, provider), m_create(std::move(create)) {}

        T value() const {
            if (m_error) std::rethrow_exception(m_error);
            return *m_value;
        }

    protected:
        void build(Reason reason) override {
            std::optional<T> next;
            std::exception_ptr error;
            try {
                next.emplace(m_create(Ref(currentRun())));
            } catch (...) {
                error = std::current_exception();
            }
            bool changed = reason == Reason::First;
            if (error) {
                changed = changed || error != m_error;
            } else {
                changed = changed || m_error || !m_value || !same(*m_value, *next);
            }
            m_value = std::move(next);
            m_error = error;
            if (changed) stateChanged();
        }

    private:
        static bool same(const T& a, const T& b) {
            if constexpr (std::equality_comparable<T>) {
                return a == b;
            } else {
                return false;
            }
        }

        Create m_create;
        std::optional<T> m_value;
        std::exception_ptr m_error;
    };

    Provider(QString name, Create create) : ProviderBase(std::move(name)), m_create(std::move(create)) {}

    std::unique_ptr<detail::ElementBase> createElement(ProviderContainer& container) const override {
        return std::make_unique<Element>(container, *this, m_create);
    }
    Override overrideWith(Create create) const {
        return Override(this, [this, create](ProviderContainer& container) {
            return std::make_unique<Element>(container, *this, create);
        });
    }
    Override overrideWithValue(T value) const {
        return overrideWith([value](Ref) { return value; });
    }

    static T readFrom(Element& element) { return element.value(); }

private:
    Create m_create;
};

}  // namespace dorvane::platform
