# The arrows between the layers (src -> sdk <- host <- app) are enforced by include paths. Each layer is published
# through a folder of links below the build folder, and a target sees only the layers that it links to.

# Makes the interface target `name`, which shows each `path` of the source tree below `base` under that same path.
function(add_layer name base)
    set(root "${PROJECT_BINARY_DIR}/layers/${name}")
    file(REMOVE_RECURSE "${root}")
    file(MAKE_DIRECTORY "${root}")
    foreach(path IN LISTS ARGN)
        cmake_path(GET path PARENT_PATH parent)
        file(MAKE_DIRECTORY "${root}/${parent}")
        file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${base}/${path}" "${root}/${path}" SYMBOLIC)
    endforeach()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${root}")
endfunction()

# Sets `out` to the C++ sources below the given folders of the source tree.
function(collect_sources out)
    list(TRANSFORM ARGN REPLACE "(.+)" "${PROJECT_SOURCE_DIR}/\\1/*.cpp")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARGN})
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

add_layer(support_headers . sdk/support)
add_layer(sdk_headers . sdk)
add_layer(host_headers . host)
add_layer(app_headers . app)
add_layer(test_headers . tests)

# All that a host may know of the plug-in: its interfaces and its IDs.
file(GLOB_RECURSE public RELATIVE "${PROJECT_SOURCE_DIR}/src" CONFIGURE_DEPENDS
     "${PROJECT_SOURCE_DIR}/src/I[A-Z]*.h" "${PROJECT_SOURCE_DIR}/src/*ID.h")
add_layer(public_headers src ${public})
