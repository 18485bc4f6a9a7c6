#pragma once

namespace Engine::Memory {

/// Hands the pages that the allocator keeps free back to the system, on a thread of its own; call it after much was
/// let go. The allocator keeps freed memory for its next requests, and memory that threads allocated in their own
/// arenas stays there, however long the game no longer needs it.
void GiveBackFreed();

}  // namespace Engine::Memory
