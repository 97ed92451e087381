# The layering check (run as the CTest test "layering"): every source under src/ may include
# project headers only from the folders its layer may use, and the layers below the user
# interface include no widget header (Qt's or our own) except the dialog service.
#
#   cmake -DSOURCE_DIR=<source> -DWIDGETS_INCLUDE_DIR=<Qt's QtWidgets folder> -P CheckLayers.cmake

cmake_minimum_required(VERSION 3.25)

# Layer (a folder below src/) -> the top folders under src/ its includes may name.
set(allowed_platform         platform)
set(allowed_richtext_model   platform richtext)
set(allowed_richtext_control platform richtext)
set(allowed_core             platform core)
set(allowed_settings         platform core settings)
set(allowed_printing         platform core settings richtext printing checks imports)
set(allowed_checks           ${allowed_printing})
set(allowed_imports          ${allowed_printing})
set(allowed_widgets          platform core settings widgets)
set(allowed_editor           platform core settings richtext widgets editor)
set(allowed_windows          platform core settings richtext printing checks imports widgets editor windows)
set(allowed_app              platform core settings richtext printing checks imports widgets editor windows app)

# Layers without widgets, and the only widget-layer header they may use: the dialog service.
set(widget_free_layers platform_base richtext_model core settings)
set(platform_widget_headers platform/dialogs.h platform/list_box.h platform/notice_box.h platform/single_window.h)
set(platform_widget_sources
    dialogs.h dialogs.cpp scripted_dialogs.cpp notice_box.h notice_box.cpp list_box.h list_box.cpp single_window.h http.h
    http.cpp)
set(allowed_widget_header platform/dialogs.h)

# The rich-text model reaches RTF only through the conversion the RTF layer registers at
# start-up; of the model's files only the items and styles that describe themselves to the RTF
# writer (or take the RTF reader's character state) name the RTF folder.
set(model_files_speaking_rtf
    richtext/model/ft_character_style.cpp richtext/model/ft_hidden_text.cpp richtext/model/ft_object.cpp
    richtext/model/ft_paragraph_style.cpp richtext/model/ft_picture_data.cpp richtext/model/ft_style_run.cpp
    richtext/model/ft_style_run_forms.cpp richtext/model/ft_tab.cpp)

function(layer_of relative out_layer)
  string(REGEX MATCH "^[^/]+" top "${relative}")
  set(layer ${top})
  if(top STREQUAL "richtext")
    if(relative MATCHES "^richtext/control/")
      set(layer richtext_control)
    else()
      set(layer richtext_model)
    endif()
  endif()
  set(${out_layer} ${layer} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
set(problems "")
foreach(relative IN LISTS sources)
  layer_of(${relative} layer)
  if(NOT DEFINED allowed_${layer})
    list(APPEND problems "${relative}: a folder no layer rule names")
    continue()
  endif()
  get_filename_component(file_name ${relative} NAME)
  set(widget_free FALSE)
  if(layer IN_LIST widget_free_layers)
    set(widget_free TRUE)
  elseif(layer STREQUAL "platform" AND NOT file_name IN_LIST platform_widget_sources)
    set(widget_free TRUE)
  endif()

  file(STRINGS ${SOURCE_DIR}/src/${relative} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(header ${CMAKE_MATCH_1})
      if(header MATCHES "/")
        string(REGEX MATCH "^[^/]+" folder "${header}")
        if(NOT folder IN_LIST allowed_${layer})
          list(APPEND problems "${relative}: includes ${header} (layer ${layer} may use: ${allowed_${layer}})")
        endif()
        if(relative MATCHES "^richtext/model/" AND header MATCHES "^richtext/rtf/"
           AND NOT relative IN_LIST model_files_speaking_rtf)
          list(APPEND problems "${relative}: includes ${header} (the model uses RTF through its registered conversion)")
        endif()
        if(widget_free AND header IN_LIST platform_widget_headers AND NOT header STREQUAL allowed_widget_header)
          list(APPEND problems "${relative}: includes the widget header ${header}")
        endif()
      endif()
    elseif(widget_free AND line MATCHES "#[ \t]*include[ \t]*<([A-Za-z]+)>")
      if(EXISTS ${WIDGETS_INCLUDE_DIR}/${CMAKE_MATCH_1})
        list(APPEND problems "${relative}: includes the widget header <${CMAKE_MATCH_1}>")
      endif()
    endif()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Layering broken:\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "Layering holds for ${count} sources")
