// Freeing a malloc'd singly linked list hung on a head pointer.
#pragma once

#include <cstdlib>

// Frees every node from `first` on (what a node owns is the caller's to free first) and leaves
// `first` null.
template <class Node>
void qvx7_FreeChain(Node *&first)
{
    while (first) {
        Node *next = first->next;
        free(first);
        first = next;
    }
}
