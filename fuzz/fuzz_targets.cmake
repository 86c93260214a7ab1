# Every fuzz target: the library it fuzzes, and the game's own files that seed it besides its
# corpus under fuzz/corpus/<target>.
set(zubrel_fuzz_targets plist_reader layout_loader settings_store configuration string_file
    cup_data skeleton_reader texture_atlas_reader image_decoder request_path answer_reader
    kit_message)

set(fuzz_libs_plist_reader engine)
set(fuzz_libs_layout_loader engine)
set(fuzz_libs_settings_store engine)
set(fuzz_libs_configuration engine)
set(fuzz_libs_string_file content)
set(fuzz_libs_cup_data protocol)
set(fuzz_libs_skeleton_reader engine)
set(fuzz_libs_texture_atlas_reader engine)
set(fuzz_libs_image_decoder engine)
set(fuzz_libs_request_path protocol)
set(fuzz_libs_answer_reader online)
set(fuzz_libs_kit_message platform)

# The shipped layouts reach widget building, which hand-made seeds rarely do.
set(fuzz_seeds_layout_loader ${PROJECT_SOURCE_DIR}/assets/cs)
set(fuzz_seeds_string_file ${PROJECT_SOURCE_DIR}/assets/strings)
set(fuzz_seeds_skeleton_reader ${PROJECT_SOURCE_DIR}/assets/res)
set(fuzz_seeds_texture_atlas_reader ${PROJECT_SOURCE_DIR}/assets/res)
