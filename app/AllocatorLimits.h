#pragma once

// Bounds what the C allocator keeps of freed memory. The allocator gives each thread that
// allocates an arena of its own and keeps freed blocks there, and it raises the size from which
// a block is mapped on its own whenever a large mapped block is freed, after which decoded images
// land in those arenas and their memory stays with the process when the images go. Small blocks
// freed together (the rows of a large save) stay with the process up to a bound, so that the next
// run of them reuses that memory instead of taking it fresh from the system, which a VM may have
// to back page by page. Call it first in main, before any thread starts.
void setAllocatorLimits();
