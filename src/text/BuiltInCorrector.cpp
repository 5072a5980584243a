/*
 * Holds the built-in corrector list as a table of UTF-16 string literals, each a "wrong=right"
 * line. It hands the table out as a QStringList in the table's own order.
 */
#include "text/BuiltInCorrector.h"

#include <iterator>

namespace zumbio {
namespace {

// 251 common misspellings of Portuguese chat, then three of the program's own
// name. Written out in this order; the preferences dialog sorts the file when
// it rewrites it.
constexpr const char16_t* kPairs[] = {
    u"(c)=©", u"(r)=®", u"(tm)=™", u"a.=ª", u"adimissão=admissão", u"adimitir=admitir",
    u"adivogado=advogado", u"aer=era", u"aida=ainda", u"algmu=algum", u"ams=mas", u"an=na",
    u"analize=análise", u"angulo=ângulo", u"apos=após", u"apra=para", u"aqeule=aquele",
    u"aqiulo=aquilo", u"arcoíris=arco-íris", u"aré=até", u"asim=assim", u"aspeto=aspecto",
    u"assenção=ascenção", u"assin=assim", u"assougue=açougue", u"ateh=até", u"aue=que",
    u"augum=algum", u"augun=algum", u"beim=bem", u"ben=bem", u"beringela=berinjela", u"bon=bom",
    u"cafe=café", u"caichote=caixote", u"capitões=capitães", u"cidadães=cidadãos", u"ckaro=claro",
    u"cliche=clichê", u"compreenssão=compreensão", u"comprensão=compreensão", u"comun=comum",
    u"con=com", u"concerteza=com certeza", u"contezto=contexto", u"corrijir=corrigir",
    u"coxixar=cochichar", u"cpm=com", u"cppara=para", u"dai=daí", u"danca=dança", u"decer=descer",
    u"definitamente=definitivamente", u"derrepente=de repente", u"deshonestidade=desonestidade",
    u"deshonesto=desonesto", u"detale=detalhe", u"deven=devem", u"díficil=difícil",
    u"dinada=de nada", u"distingeu=distingue", u"dsa=das", u"dze=dez", u"ecessão=exceção",
    u"ecessões=exceções", u"eentão=eentão", u"eh=é", u"emb=bem", u"ems=sem", u"emu=meu", u"en=em",
    u"enbora=embora", u"equ=que", u"ero=erro", u"erv=ver", u"esata=exata", u"ese=esse",
    u"esselência=excelência", u"estah=está", u"esu=seu", u"euq=que", u"excessão=exceção",
    u"excessões=exceções", u"excurção=excursão", u"exeplo=exemplo", u"exijência=exigência",
    u"exijir=exigir", u"expontâneo=espontâneo", u"ezata=exata", u"ezemplo=exemplo",
    u"ezercício=exercício", u"ezército=exército", u"faciu=fácil", u"fas=faz", u"faser=fazer",
    u"fente=gente", u"ferias=férias", u"foce=fosse", u"geito=jeito", u"gibóia=jibóia", u"giló=jiló",
    u"gipe=jipe", u"guardiãos=guardiões", u"ha=há", u"hezitação=hesitação", u"hezitar=hesitar",
    u"Htp=http", u"http:\\\\=http://", u"Http:=http:", u"Http=http", u"interesado=interessado",
    u"interese=interesse", u"iso=isso", u"isot=isto", u"ítens=itens", u"ja=já", u"jente=gente",
    u"la=lá", u"larangeira=laranjeira", u"linah=linha", u"linguiça=lingüiça", u"linguissa=lingüiça",
    u"maizena=maisena", u"masi=mais", u"maz=mas", u"mbe=bem", u"mco=com", u"melior=melhor",
    u"mema=mesma", u"menas=menos", u"mes=mês", u"miu=mil", u"mque=quem", u"msa=mas", u"mte=tem",
    u"mu=um", u"mue=meu", u"muinto=muito", u"muitp=muito", u"nao=não", u"naum=não", u"nehum=nenhum",
    u"nem=não", u"nenhun=nenhum", u"nenina=menina", u"nenino=menino", u"nesa=nessa", u"nese=nesse",
    u"nimho=ninho", u"noã=não", u"noso=nosso", u"nso=nos", u"o.=º", u"oa=ao", u"obiter=obter",
    u"observacao=observação", u"obssecado=obcecado", u"obsservação=observação", u"ocm=com",
    u"ons=nos", u"opr=por", u"orijem=origem", u"orijen=origem", u"ospital=hospital", u"oter=obter",
    u"otra=outra", u"otro=outro", u"oy=ou", u"parachoque=pára-choque", u"pesquizar=pesquisar",
    u"poçuir=possuir", u"poden=podem", u"poprósito=propósito", u"portugu6es=português",
    u"porwue=porque", u"potuguês=português", u"precisan=precisam", u"pretenção=pretensão",
    u"propio=próprio", u"própio=próprio", u"propo=propor", u"ps=os", u"q=que", u"qaundo=quando",
    u"qeu=que", u"qmue=quem", u"qnd=quando", u"qque=que", u"quado=quando", u"quasi=quase",
    u"quiz=quis", u"quizer=quiser", u"qulaquer=qualquer", u"rae=era", u"recizão=rescisão",
    u"rev=ver", u"rpo=por", u"rse=ser", u"sa=as", u"sanque=sangue", u"sao=são", u"sau=sal",
    u"sbo=sob", u"sda=das", u"sen=sem", u"sensivel=sensível", u"senssibilidade=sensibilidade",
    u"senssível=sensível", u"sequéncia=seqüência", u"sia=sai",
    u"significatimente=significativamente", u"sinceranete=sinceramente", u"soh=só", u"sov=sob",
    u"sovre=sobre", u"sre=ser", u"srm=sem", u"susseder=suceder", u"sussessão=sucessão",
    u"tanbem=também", u"tanbém=também", u"tb=também", u"tda=toda", u"tdo=todo", u"ten=tem",
    u"testo=texto", u"téxtil=têxtil", u"titúlo=título", u"tre=ter", u"tydo=tudo", u"ue=eu",
    u"un=um", u"una=uma", u"unica=única", u"unico=único", u"utilisar=utilizar", u"utilise=utilize",
    u"utlizar=utilizar", u"uzar=usar", u"uzo=uso", u"vc=você", u"vega=veja", u"ven=vem",
    u"viage=viagem", u"vja=veja", u"voc6e=você", u"vocé=você", u"wue=que", u"xapéu=chapéu",
    u"xave=chave", u"zde=dez", u"zunbio=Zumbio", u"zumbiu=Zumbio", u"zubio=Zumbio",
};

}  // namespace

// Builds a new list on every call, one QString per table entry, so callers can sort or edit it
// without affecting the table. Each line keeps its "=" separator, because nothing here splits a
// line into the misspelt and the corrected word. An entry that contains other punctuation, such as
// the backslashes of the "http:" entry, reaches the list exactly as the literal spells it.
QStringList BuiltInCorrectorLines() {
  QStringList lines;
  // std::size gives the array's exact entry count as a size_t, which is cast to the qsizetype that
  // reserve takes. The list therefore allocates once and the appends below do not reallocate.
  lines.reserve(static_cast<qsizetype>(std::size(kPairs)));
  // fromUtf16 reads each literal up to its terminating null. Because the table is written as
  // char16_t literals, the accented letters and symbols do not depend on how a narrow string would
  // be encoded.
  for (const char16_t* pair : kPairs) lines << QString::fromUtf16(pair);
  return lines;
}

}  // namespace zumbio
