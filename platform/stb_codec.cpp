// The one translation unit that compiles the stb codec: the PNG decoder alone, and the encoder
// without its own file functions (png_image.cpp writes through a file it owns).
#define STBI_ONLY_PNG
#define STBI_NO_LINEAR
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION

#include <stb_image.h>
#include <stb_image_write.h>
