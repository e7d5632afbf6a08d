//Header:Prog:"1.0.8.0" Templ:"1.2" Date:"2026/12/18";
mapserver script ver="1.0";
		point	oid="1"
				gid="5131"
				pos="35/40/12.3,139/45/30.1"
				str="[WP]HOME  "
				strformat="right"
				info="CRTD 09:15 20-MAY-02";
		line	oid="2"
				gid="5132"
				pos="> 35/30/00.0,139/30/00.0,35/31/00.0,139/31/00.0,1/0/0,2/0/0,3/0/0,4/0/0,5/0/0,6/0/0,
7/0/0,8/0/0"
				str="[RT]R1"
				info="RtNo:1 RpNum:2";
		line	oid="3"
				pos="<>1/0/0,2/0/0,
3/0/0,4/0/0";
				str="[TR]#1"
		disp	pos="1,2"
				scale="5000";
mapserver end;
