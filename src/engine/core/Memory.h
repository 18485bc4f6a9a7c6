#pragma once

namespace Engine::Memory {

/// Hands the pages that the allocator keeps free back to the system, on a thread of its own; call it after much was
/// let go. The allocator keeps freed memory for its next requests, and memory that threads allocated in their own
/// arenas stays there, however long the game no longer needs it.
void GiveBackFreed();

/// Has every block of at least LargeBlock bytes mapped on its own, so that it goes back to the system as soon as it is
/// freed. Call it once, before the graphics device is made. Otherwise the allocator raises that size each time such a
/// block is freed, and rasters, textures and the driver's buffers come from the heaps of the threads that made them,
/// which keep them once freed: in a drawn game the free memory held rose from 25 to 80 MB over ten rounds. Below 2 MB
/// a block comes from the heaps as before: the lists that a frame fills and lets go are of that size, and mapped anew
/// each frame they cost hundreds of page faults a frame.
void MapLargeBlocksApart();
inline constexpr int LargeBlock = 2 * 1024 * 1024;

}  // namespace Engine::Memory
