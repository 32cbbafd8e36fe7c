#pragma once
// How a reading thread tells that its reads wait on the storage. Its POSIX form (Linux) is
// posix/SommeilsPosix.cpp.

// Whether the system counts the times a thread slept of its own accord.
bool SommeilsComptes();
// The times the calling thread slept of its own accord: on a warm cache a read never sleeps;
// on a cold one nearly every opening or first read waits for the storage.
long Sommeils();
