// The one translation unit that compiles the stb codec: the PNG decoder alone (PNG files are
// written by png_row_writer.cpp).
#define STBI_ONLY_PNG
#define STBI_NO_LINEAR
#define STB_IMAGE_IMPLEMENTATION

#include <stb_image.h>
