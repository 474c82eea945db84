#pragma once
// Why a read stopped. Kept apart so that a damaged file, a file we do not handle and a file
// that asks for more than we allow are never confused; each reader maps these onto its own
// result codes.

namespace nivora {

enum class ReadStatus {
    Ok,
    BadFile,      // the bytes contradict themselves or end before the structure does
    Unsupported,  // well-formed, but a kind of file this program does not read
    OverLimit,    // larger than the image record can describe or the machine can hold
};

}  // namespace nivora
