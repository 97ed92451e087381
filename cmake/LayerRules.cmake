# The folder of Qt's widget headers, for the layering check: a header found there is a widget
# header (<QWidget>, <QComboBox>, ...).
get_target_property(qt_widgets_dirs Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
set(velorin_widgets_include_dir "")
foreach(dir IN LISTS qt_widgets_dirs)
  if(dir MATCHES "QtWidgets$")
    set(velorin_widgets_include_dir ${dir})
  endif()
endforeach()
