#pragma once

#include <string_view>
#include <type_traits>

/// Lists a record's fields, once, for tables, JSON and everything else that walks them:
///
///     struct Catch {
///         int fish_index = 0;
///         float size = 0;
///         FIELDS(fish_index, size);
///     };
///
/// The record stays an aggregate.
#define FIELDS(...)                                                                       \
    static void VisitFields([[maybe_unused]] auto& self, [[maybe_unused]] auto&& visit) { \
        FOR_EACH(VISIT_FIELD_IMPL, __VA_ARGS__)                                           \
    }                                                                                     \
    using HasFieldList = void

/// The same for a derived record, whose base's fields come first.
#define FIELDS_AFTER(Base, ...)                         \
    static void VisitFields(auto& self, auto&& visit) { \
        Base::VisitFields(self, visit);                 \
        FOR_EACH(VISIT_FIELD_IMPL, __VA_ARGS__)         \
    }                                                   \
    using HasFieldList = void

#define VISIT_FIELD_IMPL(field) visit(std::string_view(#field, sizeof(#field) - 1), self.field);

/// Applies a macro to each of up to 100 arguments.
#define FOR_EACH(macro, ...) __VA_OPT__(FOR_EACH_RESCAN(FOR_EACH_STEP(macro, __VA_ARGS__)))
#define FOR_EACH_STEP(macro, first, ...) macro(first) __VA_OPT__(FOR_EACH_AGAIN FOR_EACH_CALL(macro, __VA_ARGS__))
#define FOR_EACH_AGAIN() FOR_EACH_STEP
#define FOR_EACH_CALL ()
#define FOR_EACH_RESCAN(...) \
    FOR_EACH_RESCAN16(FOR_EACH_RESCAN16(FOR_EACH_RESCAN16(FOR_EACH_RESCAN16(FOR_EACH_RESCAN16(__VA_ARGS__)))))
#define FOR_EACH_RESCAN16(...) FOR_EACH_RESCAN4(FOR_EACH_RESCAN4(FOR_EACH_RESCAN4(FOR_EACH_RESCAN4(__VA_ARGS__))))
#define FOR_EACH_RESCAN4(...) FOR_EACH_RESCAN1(FOR_EACH_RESCAN1(FOR_EACH_RESCAN1(FOR_EACH_RESCAN1(__VA_ARGS__))))
#define FOR_EACH_RESCAN1(...) __VA_ARGS__

namespace Engine {

template <class T>
concept HasFields = requires { typename std::remove_cvref_t<T>::HasFieldList; };

/// Calls visit(name, field) for each field, in the listed order.
template <HasFields T, class Visitor>
void ForEachField(T& record, Visitor&& visit) {
    std::remove_cv_t<T>::VisitFields(record, visit);
}

}  // namespace Engine
