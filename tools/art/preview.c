/* Rasterises SVG art the way the game does (SDL2_image's IMG_Load) and saves
 * PNGs, so artists review exactly the pixels the renderer will get.
 *
 *   preview OUT_DIR file.svg...        one PNG per SVG, at design size
 *   preview -s 2 OUT_DIR file.svg...   rasterised at twice the design size
 *
 * Exit status is non-zero when any file fails to load or save.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static SDL_Surface *LoadScaled(const char *path, float scale)
{
    if (scale == 1.0f)
        return IMG_Load(path);
    /* Learn the design size first, then ask for the scaled raster. */
    SDL_Surface *probe = IMG_Load(path);
    if (!probe)
        return NULL;
    int w = (int)(probe->w * scale + 0.5f), h = (int)(probe->h * scale + 0.5f);
    SDL_FreeSurface(probe);
    SDL_RWops *rw = SDL_RWFromFile(path, "rb");
    if (!rw)
        return NULL;
    return IMG_LoadSizedSVG_RW(rw, w, h);
}

int main(int argc, char **argv)
{
    float scale = 1.0f;
    int arg = 1;
    if (arg + 1 < argc && strcmp(argv[arg], "-s") == 0) {
        scale = (float)atof(argv[arg + 1]);
        arg += 2;
    }
    if (argc - arg < 2) {
        fprintf(stderr, "usage: %s [-s SCALE] OUT_DIR file.svg...\n", argv[0]);
        return 2;
    }
    const char *outDir = argv[arg++];
    int failures = 0;
    for (; arg < argc; ++arg) {
        const char *path = argv[arg];
        SDL_Surface *img = LoadScaled(path, scale);
        if (!img) {
            fprintf(stderr, "%s: cannot load: %s\n", path, IMG_GetError());
            ++failures;
            continue;
        }
        /* Flatten the path into one file name: a/b/c.svg -> a_b_c.png */
        char name[1024];
        snprintf(name, sizeof name, "%s", path);
        for (char *p = name; *p; ++p)
            if (*p == '/')
                *p = '_';
        char *dot = strrchr(name, '.');
        if (dot)
            *dot = '\0';
        char out[2048];
        snprintf(out, sizeof out, "%s/%s.png", outDir, name);
        if (IMG_SavePNG(img, out) != 0) {
            fprintf(stderr, "%s: cannot save: %s\n", out, IMG_GetError());
            ++failures;
        } else {
            printf("%s %dx%d -> %s\n", path, img->w, img->h, out);
        }
        SDL_FreeSurface(img);
    }
    return failures ? 1 : 0;
}
