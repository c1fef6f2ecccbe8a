// KERNEL's global memory: movable blocks named by handles, as the programs use them for
// resource data and for the shared command blocks of DDE. Blocks live in this process
// (DDE partners are in-process); "movable" means a block may move when it is resized
// while unlocked, so callers keep the handle and lock it to reach the bytes.
#pragma once

#include "platform/win/kernel/windef.h"

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_NOCOMPACT = 0x0010;
constexpr UINT GMEM_NODISCARD = 0x0020;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_MODIFY = 0x0080;
constexpr UINT GMEM_DISCARDABLE = 0x0100;
constexpr UINT GMEM_SHARE = 0x2000;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// A new block of `bytes` bytes (zero-filled with GMEM_ZEROINIT, otherwise unspecified);
// 0 when memory or handles run out. The caller owns the block until GlobalFree.
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);

// Resizes a block, keeping its bytes; with GMEM_ZEROINIT the added bytes are zero.
// Returns the same handle, or 0 (block unchanged) when memory runs out or the block is
// locked and would have to grow: a locked block never moves.
HGLOBAL GlobalReAlloc(HGLOBAL block, DWORD bytes, UINT flags);

// The block's bytes, and one more lock; nullptr for a handle that names no block.
void* GlobalLock(HGLOBAL block);

// One lock less. TRUE while the block stays locked, FALSE once unlocked (or invalid).
BOOL GlobalUnlock(HGLOBAL block);

// Releases the block, locked or not. 0 on success, the handle itself when it named none.
HGLOBAL GlobalFree(HGLOBAL block);

// Size in bytes; 0 for a handle that names no block.
DWORD GlobalSize(HGLOBAL block);

// The handle of the block whose bytes start at `address`; 0 when there is none.
HGLOBAL GlobalHandle(const void* address);
