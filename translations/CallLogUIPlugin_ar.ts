<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>CallLogUIPlugin</name>
    <message>
        <location filename="../src/CallLogUIPlugin/CallLogKeys.cpp" line="+12"/>
        <source>IDS_CALLLOG_ROOT_ITEM</source>
        <translation>كل المكالمات</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDRADIO_ANSWERRECORD</source>
        <translation>المكالمات المستلمة</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDRADIO_UNANSWERRECORD</source>
        <translation>المكالمات الفائتة</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDRADIO_CALLRECORD</source>
        <translation>المكالمات الصادرة</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>IDS_CDLISTCTRL_NAME</source>
        <translation>الاسم/الرقم</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDLISTCTRL_TIME</source>
        <translation>الوقت</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDLISTCTRL_TELETIME</source>
        <translation>المدة</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDLISTCTRL_CALLTYPE</source>
        <translation>نوع المكالمة</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDLISTCTRL_VOICE</source>
        <translation>مكالمة صوتية</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDLISTCTRL_VIDEO</source>
        <translation>مكالمة فيديو</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CALLUI_NONUMBER</source>
        <translation>رقم غير معروف</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_LOG_COUNT</source>
        <translation>عدد المكالمات</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>IDS_CDBTN_MAKECALL</source>
        <translation>معاودة الاتصال	Ctrl+D</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDBTN_VIDEO_MAKECALL</source>
        <translation>مكالمة فيديو	Ctrl+Shift+D</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_TB_SENDMSG</source>
        <translation>إرسال رسالة	Ctrl+M</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDBTN_SAVENUMBER</source>
        <translation>حفظ الرقم	Ctrl+S</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDBTN_DELETERECORD</source>
        <translation>حذف	Del</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDBTN_CLEARRECORD</source>
        <translation>مسح القائمة	Ctrl+L</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>IDS_CDMENU_CALL</source>
        <translation>معاودة الاتصال	Ctrl+D</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDMENU_Video_CALL</source>
        <translation>مكالمة فيديو	Ctrl+Shift+D</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_SEND_MSG</source>
        <translation>إرسال رسالة	Ctrl+M</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDMENU_SAVENUMBER</source>
        <translation>حفظ الرقم	Ctrl+S</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDMENU_DELETE</source>
        <translation>حذف	Del</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CDMENU_CLEAR</source>
        <translation>مسح القائمة	Ctrl+L</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>IDS_PROMPT_CAPTION</source>
        <translation>سجل المكالمات</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CALLLOG_MAKE_NEW_CALL_FAILED</source>
        <translation>لا يحتوي هذا الاتصال على رقم ولا يمكن معاودة الاتصال به.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_KORVAN_UI_DELETE_ITEM</source>
        <translation>هل تريد حذف المكالمات المحددة؟</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CALLLOG_DELETE_FAILED</source>
        <translation>تعذر على الجهاز حذف المكالمات. لقد تم الاحتفاظ بها.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CALLLOG_CLEAR_FAILED</source>
        <translation>تعذر على الجهاز مسح القائمة. تم الاحتفاظ بمكالماتها.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CALLLOG_CLEAR_PARTLY</source>
        <translation>مسح الجهاز: %1. تعذر عليه مسح: %2، وتم الاحتفاظ بتلك المكالمات.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_KORVAN_UI_CLEAR_ITEM</source>
        <translation>هل تريد حذف كل مكالمات هذه القائمة؟</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_OK</source>
        <translation>موافق</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_CANCEL</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>IDS_ACC_CALLKIND_TREE</source>
        <translation>أنواع المكالمات</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_CALLKIND_TREE_DESC</source>
        <translation>يحدد المكالمات التي تعرضها القائمة</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_CALLLIST_DESC</source>
        <translation>مكالمات النوع المحدد، صف لكل مكالمة</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_PREVIEW</source>
        <translation>تفاصيل المكالمة</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_PREVIEW_DESC</source>
        <translation>تفاصيل المكالمة المحددة أو ملخص القائمة</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_TOOLBAR</source>
        <translation>أوامر سجل المكالمات</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>IDS_ACC_ROW_RECEIVED</source>
        <translation>مكالمة مستلمة</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_ROW_MISSED</source>
        <translation>مكالمة فائتة</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_ROW_DIALED</source>
        <translation>مكالمة صادرة</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_ROW_UNREAD</source>
        <translation>غير مقروءة</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_ROW_DURATION</source>
        <translation>المدة %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_ROW_NOT_ANSWERED</source>
        <translation>لم يُرَدّ عليها</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_ACC_ROW_SEPARATOR</source>
        <translation>، </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>IDS_PREVIEW_UNDO</source>
        <translation>تراجع</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_PREVIEW_CUT</source>
        <translation>قص</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_PREVIEW_COPY</source>
        <translation>نسخ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_PREVIEW_PASTE</source>
        <translation>لصق</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_PREVIEW_DELETE</source>
        <translation>حذف</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IDS_PREVIEW_SELECTALL</source>
        <translation>تحديد الكل</translation>
    </message>
</context>
</TS>
