#pragma once
// How a file the run writes is reached, as the system resolves its name, and how it is written:
// - a regular file named as it is (or a new one) is replaced: the new file is written beside it under a
//   hidden name and renamed over the name, so that an earlier one is replaced only by a whole one;
// - a file that a symbolic link names is written in place through the link, opened as any program opens
//   it, so that the kernel's rules for links apply (a link planted in a shared sticky folder is refused
//   where the system protects it); a link to nothing is refused;
// - a pipe, a FIFO or a device is a stream, opened once and written where it is, in order;
// - one of the process's own descriptors (/dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N) is written
//   through that descriptor, as a shell's redirection would: what standard output already holds stays,
//   and an appending one appends.

#include <sys/types.h>

#include <string>
#include <string_view>

struct OutputTarget {
    enum class Kind { ByName, ThroughLink, Stream, Descriptor };
    Kind How = Kind::ByName;
    int Descriptor = -1;  // for Kind::Descriptor: the process's own descriptor the name stands for
    // Why it cannot be written: an errno value, or a reason of its own (then Error is 0); both empty
    // when it can.
    int Error = 0;
    std::string Reason;
    // What makes two targets the same file: its device and inode where it is there, else its folder's
    // and its name.
    bool Exists = false;
    dev_t Device = 0;
    ino_t Inode = 0;
    std::string NewName;
    // Several of the run's files may go to it, one after the other (a character device such as
    // /dev/null, a descriptor of the process's): it is never opened twice by name.
    bool Sharable = false;

    bool Refused() const { return Error != 0 || !Reason.empty(); }
    bool SameFileAs(const OutputTarget& other) const {
        return Exists == other.Exists && Device == other.Device &&
               (Exists ? Inode == other.Inode : Inode == other.Inode && NewName == other.NewName);
    }
};

// Looks at the path, touching nothing.
OutputTarget ExamineOutput(const std::string& path);

struct OpenedOutput {
    int Descriptor = -1;  // -1 with errno telling why
    // The file holds only what is written through this descriptor (a table may then be cut back).
    bool OwnFile = false;
};

// Opens the path for writing from its start with `first` written into it: a file replaced by name is
// then in its place already, holding `first`.
OpenedOutput OpenOutput(const std::string& path, std::string_view first);

// Writes `bytes` as the whole file; false, with errno telling why, when they could not all be written:
// a file replaced by name is then as it was, and so is one written through a link where its file system
// can set aside the room first.
bool WriteWholeFile(const std::string& path, std::string_view bytes);
