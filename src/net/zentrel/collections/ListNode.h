#pragma once

#include "net/zentrel/base/Errors.h"

namespace Zentrel {

/// The base of an object that carries its own links in a doubly linked list. The list does not own its nodes; whichever
/// of the two is destroyed first lets go of the other.
template <class T>
class ListNode {
public:
    class ListOwner {
    public:
        ListOwner() = default;
        ListOwner(const ListOwner&) = delete;
        ~ListOwner() { UnlinkAll(); }

        bool IsEmpty() const { return first == nullptr; }
        T* First() const { return static_cast<T*>(first); }
        T* Last() const { return static_cast<T*>(last); }
        int Count() const { return count; }

        /// A node of this list moves to its end.
        void Append(ListNode& node) {
            if (node.listOwner) Erase(node);
            node.listOwner = this;
            node.prev = last;
            (last ? last->next : first) = &node;
            last = &node;
            ++count;
        }

        void Erase(ListNode& node) {
            if (node.listOwner != this) throw Exception("The node is not in this list.");
            (node.prev ? node.prev->next : first) = node.next;
            (node.next ? node.next->prev : last) = node.prev;
            node.prev = node.next = nullptr;
            node.listOwner = nullptr;
            --count;
        }

        void UnlinkAll() {
            while (first) Erase(*first);
        }

    private:
        ListNode* first = nullptr;
        ListNode* last = nullptr;
        int count = 0;
    };

    ListNode() = default;
    ListNode(const ListNode&) = delete;

    ListOwner* Owner() const { return listOwner; }
    T* Next() const { return static_cast<T*>(next); }
    T* Prev() const { return static_cast<T*>(prev); }
    void UnlinkSelf() {
        if (listOwner) listOwner->Erase(*this);
    }

protected:
    ~ListNode() { UnlinkSelf(); }

private:
    ListNode* prev = nullptr;
    ListNode* next = nullptr;
    ListOwner* listOwner = nullptr;
};

}  // namespace Zentrel
