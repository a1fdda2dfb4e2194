#pragma once

// Bounds what the C allocator keeps of freed memory. The allocator gives each thread that
// allocates an arena of its own and keeps freed blocks there, and it raises the size from which
// a block is mapped on its own whenever a large mapped block is freed, after which decoded images
// land in those arenas and their memory stays with the process when the images go. Call it first
// in main, before any thread starts.
void limitAllocatorArenas();
