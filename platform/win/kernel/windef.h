// Base types of the platform interface the programs were written against (16-bit Windows),
// as this platform defines them. Every platform header and program file builds on these.
//
// Handles are small integers (0 = none), never pointers: the layers keep tables of what
// they name, so a stale handle is detected. WPARAM, LPARAM and LRESULT are wide enough
// to carry a pointer; LOWORD / HIWORD of an LPARAM read its low 32 bits as two words.
#pragma once

#include <cstdint>

#define FAR
#define NEAR
#define PASCAL
#define WINAPI
#define CALLBACK
#define _export

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = std::int32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
// Item data of list boxes and owner-drawn items: wide enough for a pointer.
using DWORD_PTR = std::uintptr_t;

using LPSTR = char*;
using LPCSTR = const char*;
using PSTR = char*;
using LPVOID = void*;
using LPBYTE = BYTE*;
using LPWORD = WORD*;
using LPLONG = LONG*;
using LPDWORD = DWORD*;

// Handles. All share one representation; which table a handle names follows from its use.
using HANDLE = WORD;
using HINSTANCE = HANDLE;
using HMODULE = HANDLE;
using HGLOBAL = HANDLE;
using HLOCAL = HANDLE;
using HRSRC = HANDLE;
using HFILE = int;  // a file descriptor; HFILE_ERROR when none
using ATOM = WORD;

using FARPROC = void (*)();

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef NULL
#define NULL nullptr
#endif

constexpr HFILE HFILE_ERROR = -1;

constexpr WORD LOWORD(std::uintptr_t v) {
    return static_cast<WORD>(v & 0xFFFF);
}
constexpr WORD HIWORD(std::uintptr_t v) {
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
constexpr BYTE LOBYTE(WORD v) {
    return static_cast<BYTE>(v & 0xFF);
}
constexpr BYTE HIBYTE(WORD v) {
    return static_cast<BYTE>(v >> 8);
}
constexpr DWORD MAKELONG(WORD low, WORD high) {
    return static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16);
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
    return static_cast<LPARAM>(MAKELONG(low, high));
}
constexpr WORD MAKEWORD(BYTE low, BYTE high) {
    return static_cast<WORD>(low | (high << 8));
}

// A resource named by number is passed where a name is expected, as on the original
// platform: numbers below 0x10000 are never valid text addresses.
inline LPCSTR MAKEINTRESOURCE(WORD id) {
    return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id));
}
inline bool IS_INTRESOURCE(LPCSTR name) {
    return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0;
}
inline WORD RESOURCE_ID(LPCSTR name) {
    return static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
}

// The record of a file opened by name (OpenFile, LZOpenFile).
constexpr int OFS_MAXPATHNAME = 256;
struct OFSTRUCT {
    BYTE cBytes;  // size of this record
    BYTE fFixedDisk;
    WORD nErrCode;  // errno of the failed open, 0 on success
    BYTE reserved[4];
    char szPathName[OFS_MAXPATHNAME];  // the full path that was opened
};

constexpr UINT OF_READ = 0x0000;
constexpr UINT OF_WRITE = 0x0001;
constexpr UINT OF_READWRITE = 0x0002;
constexpr UINT OF_SHARE_DENY_WRITE = 0x0020;
constexpr UINT OF_PARSE = 0x0100;
constexpr UINT OF_DELETE = 0x0200;
constexpr UINT OF_CREATE = 0x1000;
constexpr UINT OF_EXIST = 0x4000;
