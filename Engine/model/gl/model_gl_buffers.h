// The GL vertex buffers of model instances (only where the GL offers vertex buffer objects).
#pragma once

#include <cstddef>
#include <cstdint>


// Creates the buffer when *buffer is 0 and uploads `bytes` bytes as static draw data (room of that
// size with no contents yet for null data); nothing without vertex buffer objects.
void qvx7_UploadModelBuffer(uint32_t *buffer, const void *data, size_t bytes);

// Writes `bytes` bytes into the buffer's room from `offset` on; nothing without vertex buffer objects.
void qvx7_FillModelBufferPart(uint32_t buffer, size_t offset, const void *data, size_t bytes);

// Deletes a live buffer and sets the name to 0; a name of 0 is never a live buffer.
void qvx7_DeleteModelBuffer(uint32_t *buffer);
