// The CT-e as TX2 text: the batch header, the row query in its three layout variants, one
// routine per group, the taker's e-mail line, and the checks a CT-e passes before it is sent.
// The field names are the queries' column aliases; the lines come from the NF-e field writer.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_LeituraTX2.h"
#include "edoc/U_eDoc_SQL.h"

#include "db/DatabaseError.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

using edoc_sql::abre;
using edoc_sql::Leitura;

enum Variante { kOutras = 0, k300 = 1, k400 = 2 };

Variante varianteDe(const QString &versao)
{
    const QString v = versao.trimmed();
    return v == QLatin1String("3.00") ? k300 : v == QLatin1String("4.00") ? k400 : kOutras;
}

// One column of the row query: its expression for the other versions, and for "3.00" and "4.00"
// when it differs there (nullptr: the same expression).
struct Coluna {
    const char *alias;
    const char *outras;
    const char *v300 = nullptr;
    const char *v400 = nullptr;
};

#define FM "'FM9999999999990.00'"
#define NAO_SN "V.ICMS_SIMPLES_NACIONAL <> 1"
#define NOME_HOMOLOG(p) "CASE WHEN V.TIPO_AMBIENTE <> 1 THEN '%H' ELSE V." p "_NOME END"
// The name of a shipper or receiver, NULL for a party with neither CNPJ nor CPF.
#define NOME_PARTE(p) "CASE WHEN V." p "_CNPJ IS NULL AND V." p "_CPF IS NULL THEN NULL WHEN V.TIPO_AMBIENTE <> 1 THEN '%H' ELSE V." p "_NOME END"
#define IND_IE(p) "CASE WHEN V." p "_NAOCONTRIBUINTE_ICMS = 1 THEN 9 WHEN TRIM(V." p "_IE) = 'ISENTO' THEN 2 ELSE 1 END"
#define TOMADOR_NAO_CONTRIBUINTE                                                                                                                          \
    "(CASE V.TOMADOR_PAPEL WHEN 0 THEN V.REM_NAOCONTRIBUINTE_ICMS WHEN 1 THEN V.EXP_NAOCONTRIBUINTE_ICMS WHEN 2 THEN V.REC_NAOCONTRIBUINTE_ICMS " \
    "WHEN 3 THEN V.DEST_NAOCONTRIBUINTE_ICMS ELSE V.TOM_NAOCONTRIBUINTE_ICMS END)"
#define TOMA4(c) "CASE WHEN V.TOMADOR_PAPEL = 4 THEN V.TOM_" c " END"
#define RETIRADA(c) "CASE WHEN V.RETIRADA_DIFERENTE = 1 THEN V.RET_" c " END"
#define ICMS(cst, valor) "CASE WHEN " NAO_SN " AND V.ICMS_CST = '" cst "' THEN " valor " END"
#define ICMS90(igual, valor) "CASE WHEN " NAO_SN " AND V.ICMS_CST = '90' AND " igual " THEN " valor " END"
#define TIPO03(valor) "CASE WHEN V.TIPO_CTE IN (0, 3) THEN " valor " END"
#define SUBST(cond, valor) "CASE WHEN V.TIPO_CTE = 3 AND " cond " THEN " valor " END"
// The sharing's columns of a CT-e whose destination rate is over nought; a CT-e without the rate
// has none, found before the rate's text is read as a number (on PostgreSQL a procedure call
// for each of the eight columns of each row).
#define DIFA(valor) "CASE WHEN V.DIFA_ALIQUOTA_UF_DESTINO IS NOT NULL AND NVL(TO_NUMBER(V.DIFA_ALIQUOTA_UF_DESTINO), 0) > 0 THEN " valor " END"
#define HASH(valor) "CASE WHEN NVL(P.ENVIA_HASH_RESP_TECNICO, 0) = 1 AND :hashCSRT IS NOT NULL THEN " valor " END"

const Coluna kColunas[] = {
    // Identification
    {"versao_2", "'2.00'", "V.VERSAO_MODAL", "V.VERSAO_MODAL"},
    {"id_3", "'CTe' || V.CHAVE_ACESSO"},
    {"cUF_5", "V.CODIGO_UF"},
    {"cCT_6", "V.CODIGO_NUMERICO"},
    {"CFOP_7", "V.CFOP"},
    {"natOp_8", "V.NATUREZA_OPERACAO"},
    {"forpag_9", "V.FORMA_PAGAMENTO", "NULL", "NULL"},
    {"mod_10", "V.MODELO"},
    {"serie_11", "V.SERIE"},
    {"nCT_12", "V.NUMERO_CTE"},
    {"dhEmi_13", "V.DATA_EMISSAO_FORMATADA", "V.DATA_EMISSAO_FORMATADA || V.FUSO_HORARIO", "V.DATA_EMISSAO_FORMATADA || V.FUSO_HORARIO"},
    {"tpImp_14", "1"},
    {"tpEmis_15", "V.FORMA_EMISSAO"},
    {"cDV_16", "V.DIGITO_VERIFICADOR"},
    {"tpAmb_17", "V.TIPO_AMBIENTE"},
    {"tpCTE_18", "V.TIPO_CTE"},
    {"chCTE_1414", "NULL", "CASE WHEN V.TIPO_CTE = 1 THEN V.CHAVE_ACESSO_COMPLEMENTO END", "NULL"},
    {"procEmi_19", "0"},
    {"verProc_20", "'NOVRA 1.0'"},
    {"RefCTE_21", "V.CHAVE_ACESSO_REFERENCIADO", "NULL", "NULL"},
    {"cMunEnv_672", "V.CMUN_ENVIO"},
    {"xMunEnv_673", "V.XMUN_ENVIO"},
    {"UFEnv_674", "V.UF_ENVIO"},
    {"modal_25", "V.MODAL"},
    {"tpServ_26", "V.TIPO_SERVICO"},
    {"cMunIni_27", "V.CMUN_INICIO"},
    {"xMunIni_28", "V.XMUN_INICIO"},
    {"UFini_29", "V.UF_INICIO"},
    {"cMunFim_30", "V.CMUN_FIM"},
    {"xMunFim_31", "V.XMUN_FIM"},
    {"UFFim_32", "V.UF_FIM"},
    {"retira_33", "V.RETIRA"},
    {"indIEToma_1406", "NULL",
     "CASE V.TOMADOR_PAPEL WHEN 0 THEN " IND_IE("REM") " WHEN 1 THEN " IND_IE("EXP") " WHEN 2 THEN " IND_IE("REC") " WHEN 3 THEN " IND_IE(
         "DEST") " WHEN 4 THEN " IND_IE("TOM") " END",
     "CASE V.TOMADOR_PAPEL WHEN 0 THEN " IND_IE("REM") " WHEN 1 THEN " IND_IE("EXP") " WHEN 2 THEN " IND_IE("REC") " WHEN 3 THEN " IND_IE(
         "DEST") " WHEN 4 THEN " IND_IE("TOM") " END"},
    // Taker
    {"toma_36", "CASE WHEN V.TOMADOR_PAPEL BETWEEN 0 AND 3 THEN V.TOMADOR_PAPEL END"},
    {"toma_38", "CASE WHEN V.TOMADOR_PAPEL = 4 THEN 4 END"},
    {"cnpj_39", TOMA4("CNPJ")},
    {"cpf_40", TOMA4("CPF")},
    {"IE_41", TOMA4("IE")},
    {"xNome_42", TOMA4("NOME")},
    {"xFant_43", TOMA4("FANTASIA")},
    {"fone_44", TOMA4("FONE")},
    {"xlgr_46", TOMA4("LOGRADOURO")},
    {"nro_47", TOMA4("NUMERO")},
    {"xcpl_48", TOMA4("COMPLEMENTO")},
    {"xBairro_49", TOMA4("BAIRRO")},
    {"cMun_50", TOMA4("CMUN")},
    {"xMun_51", TOMA4("XMUN")},
    {"cep_52", TOMA4("CEP")},
    {"uf_53", TOMA4("UF")},
    {"cPais_54", TOMA4("CPAIS")},
    {"xPais_55", TOMA4("XPAIS")},
    {"Email_601", TOMA4("EMAIL")},
    // Contingency and observations
    {"dhCont_602", "V.CONTINGENCIA_DATA"},
    {"xJust_603", "V.CONTINGENCIA_JUSTIFICATIVA"},
    {"xObs_87", "V.OBSERVACOES_GERAIS"},
    // Emitter
    {"cnpj_95", "V.EMI_CNPJ"},
    {"ie_96", "V.EMI_IE"},
    {"xNome_97", NOME_HOMOLOG("EMI")},
    {"xFant_98", "V.EMI_FANTASIA"},
    {"xLgr_100", "V.EMI_LOGRADOURO"},
    {"nro_101", "V.EMI_NUMERO"},
    {"xCpl_102", "NULL"},
    {"xBairro_103", "V.EMI_BAIRRO"},
    {"cMun_104", "V.EMI_CMUN"},
    {"xMun_105", "V.EMI_XMUN"},
    {"cep_106", "V.EMI_CEP"},
    {"uf_107", "V.EMI_UF"},
    {"fone_110", "V.EMI_FONE"},
    {"CRT_1573", "NULL", "NULL", "V.REGIME_TRIBUTARIO"},
    // Sender
    {"cnpj_112", "V.REM_CNPJ"},
    {"cpf_113", "V.REM_CPF"},
    {"ie_114", "V.REM_IE"},
    {"xNome_115", NOME_HOMOLOG("REM")},
    {"xFant_116", "V.REM_FANTASIA"},
    {"fone_117", "V.REM_FONE"},
    {"xLgr_119", "V.REM_LOGRADOURO"},
    {"nro_120", "V.REM_NUMERO"},
    {"xCpl_121", "V.REM_COMPLEMENTO"},
    {"xBairro_122", "V.REM_BAIRRO"},
    {"cMun_123", "V.REM_CMUN"},
    {"xMun_124", "V.REM_XMUN"},
    {"cep_125", "V.REM_CEP"},
    {"uf_126", "V.REM_UF"},
    {"cPais_127", "V.REM_CPAIS"},
    {"xPais_128", "V.REM_XPAIS"},
    {"email_604", "V.REM_EMAIL"},
    // Shipper
    {"cnpj_165", "V.EXP_CNPJ"},
    {"cpf_166", "V.EXP_CPF"},
    {"ie_167", "V.EXP_IE"},
    {"xNome_168", NOME_PARTE("EXP")},
    {"fone_169", "V.EXP_FONE"},
    {"xLgr_171", "V.EXP_LOGRADOURO"},
    {"nro_172", "V.EXP_NUMERO"},
    {"xCpl_173", "V.EXP_COMPLEMENTO"},
    {"xBairro_174", "V.EXP_BAIRRO"},
    {"cMun_175", "V.EXP_CMUN"},
    {"xMun_176", "V.EXP_XMUN"},
    {"CEP_177", "V.EXP_CEP"},
    {"UF_178", "V.EXP_UF"},
    {"cpais_179", "V.EXP_CPAIS"},
    {"xPais_180", "V.EXP_XPAIS"},
    // Receiver
    {"cnpj_182", "V.REC_CNPJ"},
    {"cpf_183", "V.REC_CPF"},
    {"ie_184", "V.REC_IE"},
    {"xNome_185", NOME_PARTE("REC")},
    {"fone_186", "V.REC_FONE"},
    {"xLgr_188", "V.REC_LOGRADOURO"},
    {"nro_189", "V.REC_NUMERO"},
    {"xCpl_190", "V.REC_COMPLEMENTO"},
    {"xBairro_191", "V.REC_BAIRRO"},
    {"cMun_192", "V.REC_CMUN"},
    {"xMun_193", "V.REC_XMUN"},
    {"CEP_194", "V.REC_CEP"},
    {"UF_195", "V.REC_UF"},
    {"cpais_196", "V.REC_CPAIS"},
    {"xPais_197", "V.REC_XPAIS"},
    // Recipient
    {"cnpj_199", "V.DEST_CNPJ"},
    {"cpf_200", "V.DEST_CPF"},
    {"ie_201", "V.DEST_IE"},
    {"xNome_202", NOME_HOMOLOG("DEST")},
    {"fone_203", "V.DEST_FONE"},
    {"isuf_204", "NULL"},
    {"xLgr_206", "V.DEST_LOGRADOURO"},
    {"nro_207", "V.DEST_NUMERO"},
    {"xCpl_208", "V.DEST_COMPLEMENTO"},
    {"xBairro_209", "V.DEST_BAIRRO"},
    {"cMun_210", "V.DEST_CMUN"},
    {"xMun_211", "V.DEST_XMUN"},
    {"cep_212", "V.DEST_CEP"},
    {"uf_213", "V.DEST_UF"},
    {"cPais_214", "V.DEST_CPAIS"},
    {"xPais_215", "V.DEST_XPAIS"},
    {"email_608", "V.DEST_EMAIL"},
    // Pick-up place
    {"cnpj_217", RETIRADA("CNPJ"), "NULL", "NULL"},
    {"xNome_219", RETIRADA("NOME"), "NULL", "NULL"},
    {"xLgr_220", RETIRADA("LOGRADOURO"), "NULL", "NULL"},
    {"nro_221", RETIRADA("NUMERO"), "NULL", "NULL"},
    {"xBairro_223", RETIRADA("BAIRRO"), "NULL", "NULL"},
    {"cMun_224", RETIRADA("CMUN"), "NULL", "NULL"},
    {"xMun_225", RETIRADA("XMUN"), "NULL", "NULL"},
    {"uf_226", RETIRADA("UF"), "NULL", "NULL"},
    // Service values
    {"vTPrest_228", "TO_CHAR(V.VALOR_TOTAL, " FM ")"},
    {"vRec_229", "TO_CHAR(V.VALOR_RECEBER, " FM ")"},
    // ICMS
    {"cst_609", ICMS("00", "'00'")},
    {"vBC_610", ICMS("00", "TO_CHAR(V.ICMS_BASE, " FM ")")},
    {"pICMS_611", ICMS("00", "TO_CHAR(V.ICMS_ALIQUOTA, " FM ")")},
    {"vICMS_612", ICMS("00", "TO_CHAR(V.ICMS_VALOR, " FM ")")},
    {"cst_613", ICMS("20", "'20'")},
    {"pRedBC_614", ICMS("20", "TO_CHAR(V.ICMS_REDUCAO_BASE, " FM ")")},
    {"vBC_615", ICMS("20", "TO_CHAR(V.ICMS_BASE, " FM ")")},
    {"pICMS_616", ICMS("20", "TO_CHAR(V.ICMS_ALIQUOTA, " FM ")")},
    {"vICMS_617", ICMS("20", "TO_CHAR(V.ICMS_VALOR, " FM ")")},
    {"cst_618", "CASE WHEN " NAO_SN " AND V.ICMS_CST IN ('40', '41', '51') THEN V.ICMS_CST END"},
    {"cst_619", ICMS("60", "'60'")},
    {"vBCSTRet_620", ICMS("60", "TO_CHAR(V.ICMS_BASE, " FM ")")},
    {"vICMSSTRet_621", ICMS("60", "TO_CHAR(V.ICMS_VALOR, " FM ")")},
    {"pICMSSTRet_622", ICMS("60", "TO_CHAR(V.ICMS_ALIQUOTA, " FM ")")},
    {"cst_624", ICMS90("V.UF_INICIO = V.EMI_UF", "'90'")},
    {"pRedBC_625", ICMS90("V.UF_INICIO = V.EMI_UF", "TO_CHAR(V.ICMS_REDUCAO_BASE, " FM ")")},
    {"vBC_626", ICMS90("V.UF_INICIO = V.EMI_UF", "TO_CHAR(V.ICMS_BASE, " FM ")")},
    {"pICMS_627", ICMS90("V.UF_INICIO = V.EMI_UF", "TO_CHAR(V.ICMS_ALIQUOTA, " FM ")")},
    {"vICMS_628", ICMS90("V.UF_INICIO = V.EMI_UF", "TO_CHAR(V.ICMS_VALOR, " FM ")")},
    {"cst_630", ICMS90("V.UF_INICIO <> V.EMI_UF", "'90'")},
    {"pRedBCOutraUF_631", ICMS90("V.UF_INICIO <> V.EMI_UF", "TO_CHAR(V.ICMS_REDUCAO_BASE, " FM ")")},
    {"vBCOutraUF_632", ICMS90("V.UF_INICIO <> V.EMI_UF", "TO_CHAR(V.ICMS_BASE, " FM ")")},
    {"pICMSOutraUF_633", ICMS90("V.UF_INICIO <> V.EMI_UF", "TO_CHAR(V.ICMS_ALIQUOTA, " FM ")")},
    {"vICMSOutraUF_634", ICMS90("V.UF_INICIO <> V.EMI_UF", "TO_CHAR(V.ICMS_VALOR, " FM ")")},
    {"indSN_635", "CASE WHEN V.ICMS_SIMPLES_NACIONAL = 1 THEN 1 END"},
    // Tax office information and cargo
    {"infAdFisco_267", "V.INFORMACAO_FISCO"},
    {"vCarga_671", TIPO03("TO_CHAR(V.VALOR_CARGA, " FM ")")},
    {"proPred_271", TIPO03("V.PRODUTO_PREDOMINANTE")},
    {"versaoModal_636", TIPO03("V.VERSAO_MODAL")},
    // Billing
    {"nfat_637", TIPO03("V.NUMERO_CTE")},
    {"vOrig_638", TIPO03("TO_CHAR(V.VALOR_TOTAL, " FM ")")},
    {"vDesc_639", "NULL"},
    {"vLiq_640", TIPO03("TO_CHAR(V.VALOR_TOTAL, " FM ")")},
    // Substitute CT-e
    {"chcte_452", "CASE WHEN V.TIPO_CTE = 3 THEN V.CHAVE_ACESSO_SUBSTITUIDO END"},
    {"refNFe_454", SUBST(TOMADOR_NAO_CONTRIBUINTE " = 0", "V.TOMADOR_CHAVE_NFE")},
    {"refCTe_463", SUBST(TOMADOR_NAO_CONTRIBUINTE " = 0", "V.TOMADOR_CHAVE_CTE"), nullptr, "NULL"},
    {"cnpj_456", SUBST(TOMADOR_NAO_CONTRIBUINTE " = 0", "V.TOMADOR_DOC_CNPJ")},
    {"mod_457", SUBST(TOMADOR_NAO_CONTRIBUINTE " = 0 AND V.TOMADOR_DOC_CNPJ IS NOT NULL", "V.TOMADOR_DOC_MODELO")},
    {"serie_458", SUBST(TOMADOR_NAO_CONTRIBUINTE " = 0 AND V.TOMADOR_DOC_CNPJ IS NOT NULL", "V.TOMADOR_DOC_SERIE")},
    {"nro_460", SUBST(TOMADOR_NAO_CONTRIBUINTE " = 0 AND V.TOMADOR_DOC_CNPJ IS NOT NULL", "V.TOMADOR_DOC_NUMERO")},
    {"valor_461", SUBST(TOMADOR_NAO_CONTRIBUINTE " = 0 AND V.TOMADOR_DOC_CNPJ IS NOT NULL", "TO_CHAR(V.TOMADOR_DOC_VALOR, " FM ")")},
    {"dEmi_462", SUBST(TOMADOR_NAO_CONTRIBUINTE " = 0 AND V.TOMADOR_DOC_CNPJ IS NOT NULL", "V.TOMADOR_DOC_EMISSAO")},
    {"refCTeAnu_465", SUBST(TOMADOR_NAO_CONTRIBUINTE " = 1", "V.CHAVE_ACESSO_ANULACAO"), "NULL", "NULL"},
    // Annulment CT-e
    {"chCTe_509", "CASE WHEN V.TIPO_CTE = 2 THEN V.CHAVE_ACESSO_ANULADO END", nullptr, "NULL"},
    {"dEmi_510", "CASE WHEN V.TIPO_CTE = 2 THEN V.DATA_DECLARACAO_TOMADOR END", nullptr, "NULL"},
    // Road modal
    {"rntrc_305", TIPO03("V.RNTRC")},
    {"dPrev_306", "V.DATA_PREVISTA_ENTREGA", "NULL", "NULL"},
    {"lota_307", TIPO03("V.LOTACAO"), "NULL", "NULL"},
    {"CIOT_1001", "V.CIOT", "NULL", "NULL"},
    {"xNome_354", "V.MOTORISTA_NOME"},
    {"cpf_355", "V.MOTORISTA_CPF"},
    // Complement
    {"chave_467", "CASE WHEN V.TIPO_CTE = 1 THEN V.CHAVE_ACESSO_COMPLEMENTO END", "NULL", "NULL"},
    // Interstate ICMS sharing
    {"vBCUFFim_676", DIFA("TO_CHAR(V.DIFA_BASE, " FM ")")},
    {"pICMSUFFim_677", DIFA("TO_CHAR(TO_NUMBER(V.DIFA_ALIQUOTA_UF_DESTINO), " FM ")")},
    {"pICMSInter_678", DIFA("TO_CHAR(V.DIFA_ALIQUOTA_INTERESTADUAL, " FM ")")},
    {"pICMSInterPart_679", DIFA("TO_CHAR(V.DIFA_PERCENTUAL_PARTILHA, " FM ")")},
    {"vICMSUFFim_680", DIFA("TO_CHAR(V.DIFA_VALOR_UF_FIM, " FM ")")},
    {"vICMSUFIni_681", DIFA("TO_CHAR(V.DIFA_VALOR_UF_INICIO, " FM ")")},
    {"pFCPUFFim_682", DIFA("TO_CHAR(V.DIFA_PERCENTUAL_FCP, " FM ")")},
    {"vFCPUFFim_683", DIFA("TO_CHAR(V.DIFA_VALOR_FCP, " FM ")")},
    // Responsible technician
    {"CNPJ_471", "P.CNPJ_RESP_TECNICO"},
    {"xContato_472", "P.CONTATO_RESP_TECNICO"},
    {"email_473", "P.EMAIL_RESP_TECNICO"},
    {"fone_474", "P.FONE_RESP_TECNICO"},
    {"idCSRT_475", HASH("P.ID_CSRT_RESP_TECNICO")},
    {"hashCSRT_476", HASH(":hashCSRT")},
};

// The row query of one CT-e (`:id_cte`, the technician's hash a bind), or, `lote`, of a batch:
// the key first, the hash's two fields as the parameter and an empty column, written by the batch.
QString sqlTagsCTe(Variante variante, bool lote)
{
    const QString homolog = variante == k400 ? QStringLiteral("CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL")
                                             : QStringLiteral("CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
    QStringList colunas;
    if (lote)
        colunas << QStringLiteral("V.ID_CTE LOTE");
    for (const Coluna &c : kColunas) {
        const char *e = variante == k300 && c.v300 ? c.v300 : variante == k400 && c.v400 ? c.v400 : c.outras;
        if (lote && qstrcmp(c.alias, "idCSRT_475") == 0)
            e = "P.ID_CSRT_RESP_TECNICO";
        else if (lote && qstrcmp(c.alias, "hashCSRT_476") == 0)
            e = "NULL";
        colunas << QString::fromLatin1(e).replace(QLatin1String("%H"), homolog) + QLatin1Char(' ') + QString::fromLatin1(c.alias);
    }
    colunas << (lote ? QStringLiteral("NVL(P.ENVIA_HASH_RESP_TECNICO, 0) ENVIA_HASH") : QStringLiteral("V.ID_CTE id_cte"));
    return QStringLiteral("SELECT /*PRG#4118*/ ") + colunas.join(QStringLiteral(",\n       ")) +
           QStringLiteral("\n  FROM NOVRA_FIS.V_CTE V\n  JOIN NOVRA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = V.CODIGO_EMPRESA\n WHERE V.ID_CTE ") +
           (lote ? QStringLiteral("IN (:LOTE)") : QStringLiteral("= :id_cte"));
}

// A layout's header statement (`lote`: a batch's), written the first time a CT-e of that layout
// asks for it: a session seldom sends more than one layout, and each text is some hundred columns.
const QString &textoCabecalho(Variante v, bool lote)
{
    static QString textos[2][3];
    static std::once_flag feitos[2][3];
    std::call_once(feitos[lote][v], [v, lote] { textos[lote][v] = sqlTagsCTe(v, lote); });
    return textos[lote][v];
}

const QString &tagsCTe(Variante v) { return textoCabecalho(v, false); }

const QString &tagsLoteCTe(Variante v) { return textoCabecalho(v, true); }

#define SEM_30_40 "TRIM(C.VERSAO_MODAL) NOT IN ('3.00', '4.00')"
// A document's pick-up place: its own flag tested first, so its CT-e's layout is read only for
// the documents picked up elsewhere.
#define RETIRADA_DOC \
    "D.RETIRADA_DIFERENTE = 1 AND (SELECT TRIM(C.VERSAO_MODAL) FROM NOVRA_FIS.CTE C WHERE C.ID_CTE = D.ID_CTE) NOT IN ('3.00', '4.00')"

// A batch's documents are sought by the batch's keys on their own table too (DOS_SEUS), the same rows:
// where the documents table holds other CT-e's rows, PostgreSQL planned from the CT-e's key alone
// a read of the whole table (hashed for the NF-e; for a model its statistics have no row of, one
// row estimated of the whole table, read whole for each batch).
#define DOS_SEUS(d) " " d ".ID_CTE IN (:LOTE) AND "

// A document's pick-up place, and where a batch's notes of the models `modelos` are read from: the
// batch's documents of those models in order, by their own table's key alone (which CT-e carry
// notes is judged once for each from its flags' row, `Admite`). The place's entity (by its key:
// one or none) is sought only for a document picked up elsewhere, where joining it to every
// document cost PostgreSQL a join step for each.
#define DA_RETIRADA(c) "(SELECT " c " FROM NOVRA_VEN.ENTIDADE R WHERE R.ID_ENTIDADE = D.RETIRADA_ID_ENTIDADE)"
#define RETIRADA_COLUNAS                                                                                      \
    "       CASE WHEN " RETIRADA_DOC " THEN " DA_RETIRADA("NOVRA.SO_NUMERO(R.CNPJ_CPF)") " END cnpj_145,\n"    \
    "       CASE WHEN " RETIRADA_DOC " THEN " DA_RETIRADA("R.NOME") " END xNome_147,\n"                        \
    "       CASE WHEN " RETIRADA_DOC " THEN " DA_RETIRADA("R.ENDERECO") " END xLgr_148,\n"                     \
    "       CASE WHEN " RETIRADA_DOC " THEN " DA_RETIRADA("R.NUMERO") " END nro_149,\n"                        \
    "       CASE WHEN " RETIRADA_DOC " THEN " DA_RETIRADA("R.BAIRRO") " END xBairro_151,\n"                    \
    "       CASE WHEN " RETIRADA_DOC " THEN " DA_RETIRADA("R.CODIGO_MUNICIPIO_IBGE") " END cMun_152,\n"        \
    "       CASE WHEN " RETIRADA_DOC " THEN " DA_RETIRADA("R.CIDADE") " END xMun_153,\n"                       \
    "       CASE WHEN " RETIRADA_DOC " THEN " DA_RETIRADA("R.UF") " END uf_154,\n"
#define NOTAS_DO_LOTE(modelos)             \
    "  FROM NOVRA_FIS.CTE_DOCUMENTO D\n"   \
    " WHERE D.ID_CTE IN (:LOTE) AND D.MODELO " modelos "\n" \
    " ORDER BY D.ID_CTE, D.ID_CTE_DOCUMENTO"

// A batch's notes in two readings, each CT-e's in its order of documents (the last column): the
// NF-e by their keys, and the paper notes (models 1 and 4) by their numbers and values.
const char *const kInfNFe =
    "SELECT /*PRG#4118*/ D.ID_CTE LOTE,\n" RETIRADA_COLUNAS
    "       D.CHAVE_ACESSO chave_156, D.PIN pin_157, D.ID_CTE_DOCUMENTO\n" NOTAS_DO_LOTE("= 55");
const char *const kInfNF =
    "SELECT /*PRG#4118*/ D.ID_CTE LOTE, LPAD(D.MODELO, 2, '0') mod_605, D.SERIE serie_132, D.NUMERO nDoc_133,\n"
    "       TO_CHAR(D.DATA_EMISSAO, 'YYYY-MM-DD') dEmi_134, TO_CHAR(D.VALOR_BASE_ICMS, " FM ") vBC_135,\n"
    "       TO_CHAR(D.VALOR_ICMS, " FM ") vICMS_136, TO_CHAR(D.VALOR_BASE_ST, " FM ") vBCST_137, TO_CHAR(D.VALOR_ST, " FM ") vST_138,\n"
    "       TO_CHAR(D.VALOR_PRODUTOS, " FM ") vProd_139, TO_CHAR(D.VALOR_DOCUMENTO, " FM ") vNF_140, D.CFOP nCFOP_141,\n" RETIRADA_COLUNAS
    "       D.ID_CTE_DOCUMENTO\n" NOTAS_DO_LOTE("IN (1, 4)");

// A group table `t` (alias `a`) reached from the batch's CT-e (NO_LOTE) by their key: a generic
// plan then seeks the fifty keys in the CT-e's index, where the keys compared with every row of
// the group's table made PostgreSQL's generic estimate dearer than planning each run for its
// binds (which took twice the run).
#define DE_CTE(t, a) "  FROM NOVRA_FIS.CTE C\n  JOIN NOVRA_FIS." t " " a " ON " a ".ID_CTE = C.ID_CTE\n"
#define NO_LOTE " WHERE C.ID_CTE IN (:LOTE)"

const char *const kInfOutros =
    "SELECT /*PRG#4118*/ D.ID_CTE LOTE, LPAD(D.MODELO, 2, '0') tpDoc_159, CASE WHEN D.MODELO = 99 THEN 'Outros' END descOutros_160, D.NUMERO nDoc_161,\n"
    "       TO_CHAR(D.DATA_EMISSAO, 'YYYY-MM-DD') dEmi_162, TO_CHAR(D.VALOR_DOCUMENTO, " FM ") vDocFisc_163,\n"
    "       TO_CHAR(D.DATA_PREVISTA_ENTREGA, 'YYYY-MM-DD') dPrev_801, D.ID_CTE_DOCUMENTO\n" DE_CTE("CTE_DOCUMENTO", "D")
    NO_LOTE " AND" DOS_SEUS("D") "D.MODELO IN (0, 10, 99) AND NVL(C.TIPO_CTE, 0) <> 1 AND NVL(C.TIPO_SERVICO, 0) NOT IN (3, 4)\n"
    " ORDER BY D.ID_CTE, D.ID_CTE_DOCUMENTO";

// The groups of few rows a CT-e, read for a part of the batch as the documents are.
const char *const kCompPrest =
    "SELECT /*PRG#4118*/ S.ID_CTE LOTE, SUBSTR(M.DESCRICAO, 1, 15) xNome_231, TO_CHAR(S.VALOR, " FM ") vComp_232, S.ID_CTE_SERVICO_COMPONENTE\n"
    DE_CTE("CTE_SERVICO_COMPONENTE", "S")
    "  JOIN NOVRA_FIS.CTE_COMPONENTE_TRANSPORTE T ON T.ID_CTE_COMPONENTE_TRANSPORTE = S.ID_CTE_COMPONENTE_TRANSPORTE\n"
    "  JOIN NOVRA_MAT.MATERIAL M ON M.ID_MATERIAL = T.ID_MATERIAL\n"
    NO_LOTE " AND NVL(C.TIPO_CTE, 0) <> 1\n"
    " ORDER BY S.ID_CTE, S.ID_CTE_SERVICO_COMPONENTE";

// The batch's cargo by its own table's key (which CT-e carry cargo is judged from their flags'
// row, `Admite`: joining the CT-e to test its type cost PostgreSQL the CT-e's probe and a hash of
// the whole cargo table, twice the floor's read).
const char *const kCarga =
    "SELECT /*PRG#4118*/ G.ID_CTE LOTE, G.CODIGO_UNIDADE cUnid_274, NVL(TM.TIPO_MEDIDA, G.TIPO_MEDIDA) tpMed_275,\n"
    "       TO_CHAR(G.QUANTIDADE, 'FM999999999990.0000') qCarga_276, G.ID_CTE_CARGA\n"
    "  FROM NOVRA_FIS.CTE_CARGA G\n"
    "  LEFT JOIN NOVRA_FIS.V_CTE_TIPO_MEDIDA TM ON TM.CODIGO_UNIDADE = G.CODIGO_UNIDADE\n"
    " WHERE G.ID_CTE IN (:LOTE)\n"
    " ORDER BY G.ID_CTE, G.ID_CTE_CARGA";

const char *const kSeguro =
    "SELECT /*PRG#4118*/ S.ID_CTE LOTE, S.RESPONSAVEL respSeg_299, S.SEGURADORA xSeg_300, S.APOLICE nApol_301,\n"
    "       CASE WHEN NVL(C.TIPO_CTE, 0) = 0 THEN S.AVERBACAO END nAver_302,\n"
    "       CASE WHEN NVL(S.VALOR_CARGA, 0) <> 0 THEN TO_CHAR(S.VALOR_CARGA, " FM ") END vCarga_675, S.ID_CTE_SEGURO\n"
    DE_CTE("CTE_SEGURO", "S")
    NO_LOTE " AND NVL(C.TIPO_CTE, 0) IN (0, 3) AND " SEM_30_40 "\n"
    " ORDER BY S.ID_CTE, S.ID_CTE_SEGURO";

// The previous documents of the batch's CT-e that have some (their keys bound as the batch): those
// of each CT-e's trip orders, or without trip orders its own. They, and the complements, are read
// for the part after its flags, where they were read one CT-e at a time (three reads a CT-e).
#define DOCS_ANTERIORES                                                                                  \
    "SELECT VP.ID_CTE, VP.ID_VIAGEM_PEDIDO, V.EMISSOR_DOC_ANTERIOR_PAPEL PAPEL, VD.CHAVE_ACESSO, 1 DE_VIAGEM\n" \
    "  FROM NOVRA_FIS.CTE_VIAGEM_PEDIDO VP\n"                                                            \
    "  JOIN NOVRA_FIS.VIAGEM_PEDIDO V ON V.ID_VIAGEM_PEDIDO = VP.ID_VIAGEM_PEDIDO\n"                     \
    "  JOIN NOVRA_FIS.VIAGEM_PEDIDO_DOCANTERIOR VD ON VD.ID_VIAGEM_PEDIDO = VP.ID_VIAGEM_PEDIDO\n"        \
    " WHERE VP.ID_CTE IN (:LOTE)\n"                                                                      \
    " UNION ALL\n"                                                                                       \
    "SELECT D.ID_CTE, NULL, NULL, D.CHAVE_ACESSO, 0\n"                                                   \
    "  FROM NOVRA_FIS.CTE_DOCANTERIOR D\n"                                                               \
    " WHERE D.ID_CTE IN (:LOTE) AND NOT EXISTS (SELECT 1 FROM NOVRA_FIS.CTE_VIAGEM_PEDIDO X WHERE X.ID_CTE = D.ID_CTE)"

#define PAPEL(papel, c)                                                                                                             \
    "CASE " papel " WHEN 0 THEN V.REM_" c " WHEN 1 THEN V.EXP_" c " WHEN 2 THEN V.REC_" c " WHEN 3 THEN V.DEST_" c " WHEN 4 THEN V.TOM_" c \
    " END"

// Each CT-e's issuers of previous documents, the first by CNPJ written.
const char *const kDocAnteriorEmissor =
    "SELECT /*PRG#4118*/ DISTINCT LOTE, CNPJ_284, IE_286, UF_287, xNome_288, 1 chave FROM (\n"
    // (a) the trip order names the role
    "SELECT A.ID_CTE LOTE, NVL(" PAPEL("A.PAPEL", "CNPJ") ", " PAPEL("A.PAPEL", "CPF") ") CNPJ_284, " PAPEL("A.PAPEL", "IE") " IE_286,\n"
    "       " PAPEL("A.PAPEL", "UF") " UF_287, " PAPEL("A.PAPEL", "NOME") " xNome_288\n"
    "  FROM (" DOCS_ANTERIORES ") A\n"
    "  JOIN NOVRA_FIS.V_CTE V ON V.ID_CTE = A.ID_CTE\n"
    " WHERE A.DE_VIAGEM = 1 AND A.PAPEL IS NOT NULL AND A.CHAVE_ACESSO IS NOT NULL AND V.TIPO_SERVICO NOT IN (3, 4)\n"
    " UNION\n"
    // (b) the CT-e without trip orders names the role; outside 0 to 4 only the key's CNPJ
    "SELECT A.ID_CTE, NVL(NVL(" PAPEL("V.EMISSOR_DOC_ANTERIOR_PAPEL", "CNPJ") ", " PAPEL("V.EMISSOR_DOC_ANTERIOR_PAPEL", "CPF") "), SUBSTR(A.CHAVE_ACESSO, 7, 14)),\n"
    "       " PAPEL("V.EMISSOR_DOC_ANTERIOR_PAPEL", "IE") ", " PAPEL("V.EMISSOR_DOC_ANTERIOR_PAPEL", "UF") ",\n"
    "       " PAPEL("V.EMISSOR_DOC_ANTERIOR_PAPEL", "NOME") "\n"
    "  FROM (" DOCS_ANTERIORES ") A\n"
    "  JOIN NOVRA_FIS.V_CTE V ON V.ID_CTE = A.ID_CTE\n"
    " WHERE A.DE_VIAGEM = 0 AND V.EMISSOR_DOC_ANTERIOR_PAPEL IS NOT NULL AND A.CHAVE_ACESSO IS NOT NULL AND V.TIPO_SERVICO NOT IN (3, 4)\n"
    " UNION\n"
    // (c) no role on the CT-e: the entity of the key's CNPJ
    "SELECT A.ID_CTE, SUBSTR(A.CHAVE_ACESSO, 7, 14), CASE WHEN UPPER(TRIM(EN.INSCRICAO_ESTADUAL)) = 'ISENTO' THEN 'ISENTO' ELSE NOVRA.SO_NUMERO(EN.INSCRICAO_ESTADUAL) END,\n"
    "       EN.UF, EN.NOME\n"
    "  FROM (" DOCS_ANTERIORES ") A\n"
    "  JOIN NOVRA_FIS.V_CTE V ON V.ID_CTE = A.ID_CTE\n"
    "  JOIN NOVRA_VEN.ENTIDADE EN ON NOVRA.SO_NUMERO(EN.CNPJ_CPF) = SUBSTR(A.CHAVE_ACESSO, 7, 14)\n"
    " WHERE V.EMISSOR_DOC_ANTERIOR_PAPEL IS NULL AND A.CHAVE_ACESSO IS NOT NULL AND V.TIPO_SERVICO NOT IN (3, 4)\n"
    ") ORDER BY LOTE, CNPJ_284";

const char *const kDocAnterior =
    "SELECT /*PRG#4118*/ A.ID_CTE LOTE, A.CHAVE_ACESSO chCTe_1410, A.CHAVE_ACESSO chave FROM (" DOCS_ANTERIORES ") A\n"
    "  JOIN NOVRA_FIS.CTE C ON C.ID_CTE = A.ID_CTE\n"
    " WHERE NVL(C.TIPO_SERVICO, 0) NOT IN (3, 4) AND A.CHAVE_ACESSO IS NOT NULL\n"
    " ORDER BY A.ID_CTE, A.ID_VIAGEM_PEDIDO, A.CHAVE_ACESSO";

const char *const kMultimodal =
    "SELECT /*PRG#4118*/ A.ID_CTE LOTE, A.CHAVE_ACESSO ChCTeMultimodal_1415, A.CHAVE_ACESSO chave FROM (" DOCS_ANTERIORES ") A\n"
    "  JOIN NOVRA_FIS.CTE C ON C.ID_CTE = A.ID_CTE\n"
    " WHERE NVL(C.TIPO_SERVICO, 0) = 4 AND A.CHAVE_ACESSO IS NOT NULL\n"
    " ORDER BY A.ID_CTE, A.ID_VIAGEM_PEDIDO, A.CHAVE_ACESSO";

// The complements of the batch's CT-e that have some (their keys bound as the batch).
const char *const kComplemento =
    "SELECT /*PRG#4118*/ LOTE, chave_467, chCTE_1414, id_cte_complemento FROM (\n"
    "SELECT K.ID_CTE LOTE, K.CHAVE_ACESSO chave_467, NULL chCTE_1414, K.ID_CTE_COMPLEMENTO id_cte_complemento, 0 ORDEM\n"
    "  FROM NOVRA_FIS.CTE_COMPLEMENTO K\n"
    "  JOIN NOVRA_FIS.CTE C ON C.ID_CTE = K.ID_CTE\n"
    " WHERE K.ID_CTE IN (:LOTE) AND NVL(C.TIPO_CTE, 0) = 1\n"
    " UNION ALL\n"
    "SELECT C.ID_CTE, NULL, C.CHAVE_ACESSO_COMPLEMENTO, NULL, 1\n"
    "  FROM NOVRA_FIS.CTE C\n"
    " WHERE C.ID_CTE IN (:LOTE) AND NVL(C.TIPO_CTE, 0) = 1 AND TO_NUMBER(SUBSTR(TRIM(C.VERSAO_MODAL), 1, 1)) >= 4\n"
    ") ORDER BY LOTE, ORDEM, id_cte_complemento";

// The components of those complements, by the complement's key (the first column).
const char *const kComplementoComp =
    "SELECT /*PRG#4118*/ K.ID_CTE_COMPLEMENTO LOTE, M.DESCRICAO xNome_471, TO_CHAR(K.VALOR, " FM ") vComp_472, K.ID_CTE_COMPLEMENTO_COMPONENTE\n"
    "  FROM NOVRA_FIS.CTE_COMPLEMENTO_COMPONENTE K\n"
    "  LEFT JOIN NOVRA_MAT.MATERIAL M ON M.ID_MATERIAL = K.ID_MATERIAL\n"
    " WHERE K.ID_CTE_COMPLEMENTO IN (SELECT X.ID_CTE_COMPLEMENTO FROM NOVRA_FIS.CTE_COMPLEMENTO X WHERE X.ID_CTE IN (:LOTE))\n"
    " ORDER BY K.ID_CTE_COMPLEMENTO, K.ID_CTE_COMPLEMENTO_COMPONENTE";

// The batch's toll vouchers by their own table's key, as the cargo (`Admite`).
const char *const kValePedagio =
    "SELECT /*PRG#4118*/ P.ID_CTE LOTE, RPAD(NOVRA.SO_NUMERO(P.CNPJ_FORNECEDOR), 14, ' ') CNPJForn_1002, RPAD(NOVRA.SO_NUMERO(P.CNPJ_PAGADOR), 14, ' ') CNPJPg_1004,\n"
    "       P.NUMERO_COMPRA nCompra_1003, P.ID_CTE_VALE_PEDAGIO\n"
    "  FROM NOVRA_FIS.CTE_VALE_PEDAGIO P\n"
    " WHERE P.ID_CTE IN (:LOTE)\n"
    " ORDER BY P.ID_CTE, P.ID_CTE_VALE_PEDAGIO";

#define VEIC(sem, valor) "CASE WHEN " sem " THEN " valor " END"
#define VEIC_T(sem, valor) "CASE WHEN W.TIPO_PROPRIEDADE_VEICULO = 'T' AND " sem " THEN " valor " END"

// The vehicles' columns after the key column `chave`, read `de` the vehicles and their CT-e: `sem`
// tests a CT-e of a layout other than 3.00 and 4.00, `com` one of those two.
#define VEICULOS(chave, sem, com, de)                                                                                                                     \
    "SELECT " chave VEIC(sem, "W.CODIGO_INTERNO") " cInt_332, " VEIC(sem, "LPAD(W.RENAVAM, 9, '0')") " renavam_333, " VEIC(sem, "W.PLACA") " placa_334,\n" \
    "       " VEIC(sem, "NVL(W.TARA, 0)") " tara_335, " VEIC(sem, "NVL(W.CAPACIDADE_KG, 0)") " capKG_336, " VEIC(sem, "NVL(W.CAPACIDADE_M3, 0)") " capM3_337,\n" \
    "       " VEIC(sem, "W.TIPO_PROPRIEDADE_VEICULO") " tpProp_338, " VEIC(sem, "CASE WHEN NVL(W.TIPO_RODADO, '00') = '00' THEN 1 ELSE 0 END") " tpVeic_339,\n" \
    "       " VEIC(sem, "NVL(W.TIPO_RODADO, '00')") " tpRod_340, " VEIC(sem, "NVL(W.TIPO_CARROCERIA, '00')") " tpCar_341, " VEIC(sem, "W.UF") " uf_342,\n" \
    "       " VEIC_T(sem, "CASE WHEN W.PROPRIETARIO_TIPO_PESSOA = 'F' THEN LPAD(NOVRA.SO_NUMERO(W.PROPRIETARIO_CPF_CNPJ), 11, '0') END") " CPF_344,\n" \
    "       " VEIC_T(sem, "CASE WHEN W.PROPRIETARIO_TIPO_PESSOA = 'J' THEN LPAD(NOVRA.SO_NUMERO(W.PROPRIETARIO_CPF_CNPJ), 14, '0') END") " CNPJ_345,\n" \
    "       " VEIC_T(sem, "LPAD(W.PROPRIETARIO_RNTRC, 8, '0')") " RNTRC_346, " VEIC_T(sem, "W.PROPRIETARIO_NOME") " xNome_347,\n" \
    "       " VEIC_T(sem, "CASE WHEN UPPER(TRIM(W.PROPRIETARIO_IE)) = 'ISENTO' THEN 'ISENTO' ELSE NOVRA.SO_NUMERO(W.PROPRIETARIO_IE) END") " IE_348,\n" \
    "       " VEIC_T(sem, "W.PROPRIETARIO_UF") " UF_349, " VEIC_T(sem, "2") " tpProp_350,\n" \
    "       CASE WHEN " com " THEN 'PLACA' END xCampo_89,\n" \
    "       CASE WHEN " com " THEN W.PLACA END xTexto_90, W.ID_CTE_VEICULO\n" de

#define COM_30_40 "TRIM(C.VERSAO_MODAL) IN ('3.00', '4.00')"
// The first four vehicles of one CT-e (the checks read them by name).
const char *const kVeiculos =
    "SELECT /*PRG#4118*/ * FROM (\n" VEICULOS("", SEM_30_40, COM_30_40,
                                              "  FROM NOVRA_FIS.CTE_VEICULO W\n  JOIN NOVRA_FIS.CTE C ON C.ID_CTE = W.ID_CTE\n"
                                              " WHERE W.ID_CTE = :id_cte AND ROWNUM <= 4 AND NVL(C.TIPO_CTE, 0) IN (0, 3)\n") ") ORDER BY tpVeic_339 DESC, ID_CTE_VEICULO";
// Every vehicle of a batch's CT-e: those of up to four vehicles (a CT-e of more reads its own).
// Each CT-e's layout is judged once (a level of its own, which the server keeps), where each of
// the twenty columns judged it again for each vehicle.
const char *const kVeiculosLote =
    "SELECT /*PRG#4118*/ * FROM (\n" VEICULOS("W.ID_CTE LOTE, ", "C.LAYOUT = 1", "C.LAYOUT = 2",
                                              "  FROM (SELECT /*+ NO_MERGE */ C.ID_CTE, CASE WHEN " SEM_30_40 " THEN 1 WHEN " COM_30_40 " THEN 2 END LAYOUT\n"
                                              "          FROM NOVRA_FIS.CTE C\n"
                                              "         WHERE C.ID_CTE IN (:LOTE) AND NVL(C.TIPO_CTE, 0) IN (0, 3)) C\n"
                                              "  JOIN NOVRA_FIS.CTE_VEICULO W ON W.ID_CTE = C.ID_CTE\n") ") ORDER BY LOTE, tpVeic_339 DESC, ID_CTE_VEICULO";

const char *const kMotoristas =
    "SELECT /*PRG#4118*/ M.ID_CTE LOTE, CASE WHEN " SEM_30_40 " THEN M.NOME END xNome_354,\n"
    "       CASE WHEN " SEM_30_40 " THEN LPAD(NOVRA.SO_NUMERO(M.CPF), 11, '0') END CPF_355,\n"
    "       CASE WHEN TRIM(C.VERSAO_MODAL) IN ('3.00', '4.00') THEN 'MOTORISTA' END xCampo_89,\n"
    "       CASE WHEN TRIM(C.VERSAO_MODAL) IN ('3.00', '4.00') THEN M.NOME END xTexto_90, M.ID_CTE_MOTORISTA\n"
    "  FROM NOVRA_FIS.CTE_MOTORISTA M\n"
    "  JOIN NOVRA_FIS.CTE C ON C.ID_CTE = M.ID_CTE\n"
    " WHERE M.ID_CTE IN (:LOTE) AND NVL(C.TIPO_CTE, 0) IN (0, 3)\n"
    " ORDER BY M.ID_CTE, M.ID_CTE_MOTORISTA";

const char *const kEnvEmail =
    "SELECT /*PRG#4207*/ C.ID_CTE LOTE, CASE C.TOMADOR_PAPEL WHEN 4 THEN 'Tomador' WHEN 0 THEN 'Remetente' WHEN 3 THEN 'Destinatario' WHEN 2 THEN 'Recebedor'\n"
    "       WHEN 1 THEN 'Expedidor' END ENTIDADE, EN.ID_ENTIDADE, EN.NOME, M.EMAIL\n"
    "  FROM NOVRA_FIS.CTE C\n"
    "  JOIN NOVRA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = CASE NVL(C.TOMADOR_PAPEL, 0) WHEN 4 THEN C.TOMADOR_ID_ENTIDADE WHEN 0 THEN C.REMETENTE_ID_ENTIDADE\n"
    "       WHEN 3 THEN C.DESTINATARIO_ID_ENTIDADE WHEN 2 THEN C.RECEBEDOR_ID_ENTIDADE WHEN 1 THEN C.EXPEDIDOR_ID_ENTIDADE END\n"
    "  LEFT JOIN NOVRA_VEN.ENTIDADE_EMAIL M ON M.ID_ENTIDADE = EN.ID_ENTIDADE AND M.TIPO_MAIL = 'FA'\n"
    " WHERE C.ID_CTE IN (:LOTE)\n"
    " GROUP BY C.ID_CTE, C.TOMADOR_PAPEL, EN.ID_ENTIDADE, EN.NOME, M.EMAIL\n"
    " ORDER BY C.ID_CTE, M.EMAIL";

// Each CT-e's layout, type and service (the groups they let into its text, `Admite`), and whether
// it has previous documents and complements, the two groups read after the flags for the CT-e
// that have some (a part of none reads neither). And whether it has
// documents other than NF-e (paper notes, models 1 and 4; others, 0, 10 and 99): a part none of
// whose CT-e has any reads neither kind (most parts carry NF-e alone; two statements a part less).
// The other groups read for the part (NF-e, components, cargo, insurance, vouchers, vehicles,
// drivers) are not asked: their reading says which CT-e have rows (counting them ran a subquery
// per CT-e for each group, and PostgreSQL read a small group table whole for each).
// A CT-e with rows in a group's table `t` (under the condition `e`): the group's rows of the batch
// are sought once for the statement (hashed by PostgreSQL), where a count subquery for each CT-e
// and group ran four subqueries a CT-e.
#define TEM(t, e) "C.ID_CTE IN (SELECT X.ID_CTE FROM NOVRA_FIS." t " X WHERE X.ID_CTE IN (:LOTE)" e ")"
const char *const kPresenca =
    "SELECT /*PRG#4118*/ C.ID_CTE LOTE, C.CODIGO_EMPRESA, C.CHAVE_ACESSO, C.VERSAO_MODAL, C.TIPO_CTE, C.TIPO_SERVICO,\n"
    "       CASE WHEN " TEM("CTE_DOCANTERIOR", "") " OR " TEM("CTE_VIAGEM_PEDIDO", "") " THEN 1 ELSE 0 END ANTERIORES,\n"
    "       CASE WHEN NVL(C.TIPO_CTE, 0) = 1 OR " TEM("CTE_COMPLEMENTO", "") " THEN 1 ELSE 0 END COMPLEMENTOS,\n"
    "       CASE WHEN " TEM("CTE_DOCUMENTO", " AND X.MODELO IN (0, 1, 4, 10, 99)") " THEN 1 ELSE 0 END PAPEIS\n"
    "  FROM NOVRA_FIS.CTE C\n"
    " WHERE C.ID_CTE IN (:LOTE)";

}  // namespace

QString edoc_sql::cteNFesLote() { return QString::fromLatin1(kInfNFe); }
QString edoc_sql::cteNotasLote() { return QString::fromLatin1(kInfNF); }
QString edoc_sql::cteVeiculos() { return QString::fromLatin1(kVeiculos); }
QString edoc_sql::cteVeiculosLote() { return QString::fromLatin1(kVeiculosLote); }
QString edoc_sql::cteOutrosLote() { return QString::fromLatin1(kInfOutros); }
QString edoc_sql::cteGruposLote(const QString &grupo)
{
    static const QHash<QString, const char *> textos{
        {QStringLiteral("COMPONENTES"), kCompPrest},          {QStringLiteral("CARGA"), kCarga},
        {QStringLiteral("SEGURO"), kSeguro},                  {QStringLiteral("VALES"), kValePedagio},
        {QStringLiteral("EMISSORES_ANTERIORES"), kDocAnteriorEmissor}, {QStringLiteral("ANTERIORES"), kDocAnterior},
        {QStringLiteral("MULTIMODAIS"), kMultimodal},         {QStringLiteral("COMPLEMENTOS"), kComplemento},
        {QStringLiteral("COMPONENTES_COMPLEMENTO"), kComplementoComp}};
    return QString::fromLatin1(textos.value(grupo));
}
QString edoc_sql::ctePresencaLote() { return QString::fromLatin1(kPresenca); }
QString edoc_sql::cteEmailsLote() { return QString::fromLatin1(kEnvEmail); }
QString edoc_sql::cteCabecalhoLote(const QString &versao) { return tagsLoteCTe(varianteDe(versao)); }

// --- Batch header ----------------------------------------------------------------------------

double TF_eDoc::gerarLoteCTe(QStringList &lista)
{
    const double numero = ProximoSequencial(QStringLiteral("novra_fis.sq_cte_numero_lote"));
    const QString versao = Q_Parametros->Active() && !Q_Parametros->IsEmpty() ? Q_Parametros->FieldByName(QStringLiteral("VERSAO_CTE_MODAL"))->AsString() : QString();
    if (versao.trimmed() == QLatin1String("4.00"))
        return numero;
    lista << QStringLiteral("incluirenviCTe") << QStringLiteral("idLote=") + QString::number(qint64(numero)) << QStringLiteral("versao=") + versao
          << QStringLiteral("salvarenviCTe");
    return numero;
}

// --- Groups ----------------------------------------------------------------------------------

namespace {

using edoc_sql::LeituraLote;

// The layouts and paper notes a thread's last part of CT-e had: what its next part reads with the
// flags. Nothing foreseen at first; a wrong guess costs a read, never a row.
struct Previsao {
    bool variantes[3] = {false, false, false};
    bool papeis = false;
};

Previsao &previsao()
{
    thread_local Previsao p;
    return p;
}

// The groups a CT-e's type (Null: normal), service and layout let into its text, judged once from
// its flags' row for the groups read by their own table's key alone.
struct Admite {
    bool notas = false;  // NF-e and paper notes: not a complement or annulment (1, 2), nor a service 3 or 4
    bool carga = false;  // cargo: a normal or substitute CT-e (0, 3)
    bool vales = false;  // toll vouchers: as cargo, of a layout other than 3.00 and 4.00 (a blank one has none)
};

Admite admite(double tipo, double servico, QStringView versao)
{
    while (versao.startsWith(u' '))
        versao = versao.mid(1);
    while (versao.endsWith(u' '))
        versao.chop(1);
    Admite a;
    a.notas = tipo != 1 && tipo != 2 && servico != 3 && servico != 4;
    a.carga = tipo == 0 || tipo == 3;
    a.vales = a.carga && !versao.isEmpty() && versao != u"3.00" && versao != u"4.00";
    return a;
}

// One group per row of a batch's reading, its key column left out.
void gruposLote(QStringList &lista, const LeituraLote &lote, int id, const QString &inicio, const QString &fim)
{
    const Leitura &q = lote.leitura();
    for (int i : lote.linhas(id)) {
        lista << inicio;
        q.tags(lista, i, 1, q.colunas() - 1);
        lista << fim;
    }
}

// A vehicle or driver row of the 3.00 and 4.00 layouts is an observation group; the columns
// from `de` on are written (a batch's key column before them).
void gruposObs(QStringList &lista, const Leitura &q, const std::vector<int> &linhas, int de, const QString &inicio, const QString &fim)
{
    const int campo = q.lugar("xCampo_89");
    for (int i : linhas) {
        const bool obs = !q.nulo(i, campo);
        lista << (obs ? QStringLiteral("incluirObsCont") : inicio);
        q.tags(lista, i, de, q.colunas() - 1);
        lista << (obs ? QStringLiteral("salvarObsCont") : fim);
    }
}

std::vector<int> todasAsLinhas(const Leitura &q)
{
    std::vector<int> v(size_t(q.linhas()));
    for (int i = 0; i < q.linhas(); ++i)
        v[size_t(i)] = i;
    return v;
}

}  // namespace

void TF_eDoc::gerarTagsCTeComponentes(TCTe &cte, const LeituraLote &lote)
{
    gruposLote(cte.CTe, lote, cte.id_cte, QStringLiteral("incluirComp"), QStringLiteral("salvarComp"));
}

void TF_eDoc::gerarTagsCTeCarga(TCTe &cte, const LeituraLote &lote) { gruposLote(cte.CTe, lote, cte.id_cte, QStringLiteral("incluirinfQ"), QStringLiteral("salvarinfQ")); }

void TF_eDoc::gerarTagsCTeSeguro(TCTe &cte, const LeituraLote &lote) { gruposLote(cte.CTe, lote, cte.id_cte, QStringLiteral("incluirseg"), QStringLiteral("salvarseg")); }

void TF_eDoc::gerarTagsCTeDocAnterior(TCTe &cte, const LeituraLote &emissores, const LeituraLote &anteriores)
{
    const std::vector<int> &linhas = emissores.linhas(cte.id_cte);
    if (linhas.empty())
        return;
    const Leitura &emissor = emissores.leitura();
    cte.CTe << QStringLiteral("incluiremiDocAnt");
    emissor.tags(cte.CTe, linhas.front(), 1, emissor.colunas() - 1);
    gruposLote(cte.CTe, anteriores, cte.id_cte, QStringLiteral("incluiridDocAntEle"), QStringLiteral("salvaridDocAntEle"));
    cte.CTe << QStringLiteral("salvaremiDocAnt");
}

void TF_eDoc::gerarTagsCTeMultimodal(TCTe &cte, const LeituraLote &lote)
{
    gruposLote(cte.CTe, lote, cte.id_cte, QStringLiteral("incluirinfCTeMultimodal"), QStringLiteral("salvarinfCTeMultimodal"));
}

void TF_eDoc::gerarTagsCTeComplemento(TCTe &cte, const LeituraLote &complementos, const LeituraLote &componentes)
{
    const Leitura &q = complementos.leitura();
    const int chave = q.lugar("id_cte_complemento");
    for (int i : complementos.linhas(cte.id_cte)) {
        cte.CTe << QStringLiteral("incluirinfCTeComp");
        q.tags(cte.CTe, i, 1, q.colunas() - 1);
        cte.CTe << QStringLiteral("salvarinfCTeComp");
        if (!q.nulo(i, chave) && q.inteiro(i, chave) > 0)
            gruposLote(cte.CTe, componentes, q.inteiro(i, chave), QStringLiteral("incluircompComp"), QStringLiteral("salvarcompComp"));
    }
}

void TF_eDoc::gerarTagsCTeValePedagio(TCTe &cte, const LeituraLote &lote)
{
    gruposLote(cte.CTe, lote, cte.id_cte, QStringLiteral("incluirvalePed"), QStringLiteral("salvarvalePed"));
}

void TF_eDoc::adicionarEmailDestinatarioCTe(TCTe &cte, const edoc_sql::LeituraLote &emails)
{
    QString lista;
    const Leitura &q = emails.leitura();
    for (int i : emails.linhas(cte.id_cte)) {
        const QString email = q.texto(i, QStringLiteral("EMAIL")).trimmed();
        const QString entidade = q.texto(i, QStringLiteral("ENTIDADE"));
        if (!email.isEmpty()) {
            lista = lista.trimmed().isEmpty() ? email : lista.trimmed() + QLatin1Char(',') + email;
            continue;
        }
        exibirLog(QStringLiteral("Email não enviado ao ") + entidade, clr::clRed);
        exibirLog(QStringLiteral("Informe o email do tipo Faturamento no cadastro de Entidade - Aba \"Email\""), clr::clRed);
        exibirLog(entidade + QStringLiteral(": ") + q.texto(i, QStringLiteral("ID_ENTIDADE")) + QStringLiteral(" - ") + q.texto(i, QStringLiteral("NOME")),
                  clr::clRed);
    }
    cte.CTe << QStringLiteral("emaildestinatario=") + lista;
}

// --- The texts of a batch of CT-e ------------------------------------------------------------

void TF_eDoc::gerarTX2CTe(TCTe &rCTe) { gerarTX2CTes({&rCTe}); }

void TF_eDoc::gerarTX2CTes(const std::vector<TCTe *> &ctes, const std::function<void(TCTe &)> &pronto, const std::function<void(TCTe &)> &inicia)
{
    edoc_sql::emPartes(ctes, [this](const std::vector<TCTe *> &feitos) { gravarTX2CTes(feitos); }, pronto,
                       [&](size_t inicio, size_t fim, const std::function<void(TCTe &)> &feito) {
        std::vector<int> ids;
        for (size_t i = inicio; i < fim; ++i)
            ids.push_back(ctes[i]->id_cte);

        // Each table read once for the part: its CT-e's rows are then taken by key. Every read but
        // the headers (their text is the layout's) and the paper notes and other documents (read
        // only where the flags find some) goes with the flags' read; those go too as the part
        // before found them (a session seldom sends more than one layout), the part's own flags
        // then saying which rows are taken. What they did not foresee is read after.
        Previsao &previsto = previsao();
        std::vector<std::pair<QString, std::vector<int>>> leituras;
        leituras.emplace_back(QString::fromLatin1(kPresenca), ids);
        int cabecalhoDe[3] = {-1, -1, -1};
        for (Variante v : {kOutras, k300, k400})
            if (previsto.variantes[v]) {
                cabecalhoDe[v] = int(leituras.size());
                leituras.emplace_back(tagsLoteCTe(v), ids);
            }
        int notasEm = -1;
        if (previsto.papeis) {
            notasEm = int(leituras.size());
            leituras.emplace_back(QString::fromLatin1(kInfNF), ids);
            leituras.emplace_back(QString::fromLatin1(kInfOutros), ids);
        }
        const size_t primeiroGrupo = leituras.size();
        for (const char *sql : {kInfNFe, kVeiculosLote, kMotoristas, kEnvEmail, kCompPrest, kCarga, kSeguro, kValePedagio})
            leituras.emplace_back(QString::fromLatin1(sql), ids);
        std::vector<LeituraLote> lidas = LeituraLote::juntas(leituras);

        const LeituraLote &presenca = lidas.front();
        const Leitura &p = presenca.leitura();
        auto linhaDe = [&presenca](int id) { return presenca.linhas(id).empty() ? -1 : presenca.linhas(id).front(); };
        // Each CT-e's flags read once from its row: the writer asks most of them more than once.
        // A CT-e without a row takes no group.
        std::unordered_map<int, std::vector<double>> contas;
        std::unordered_map<int, Admite> admitidos;
        {
            static const char *const kGrupos[] = {"ANTERIORES", "COMPLEMENTOS", "PAPEIS"};
            Leitura::Linha linha(p);
            for (int id : ids) {
                if (linhaDe(id) < 0)
                    continue;
                linha.le(linhaDe(id));
                std::vector<double> &v = contas[id];
                v.assign(size_t(p.colunas()), 0);
                for (const char *grupo : kGrupos)
                    v[size_t(p.lugar(grupo))] = linha.numero(p.lugar(grupo));
                admitidos[id] = admite(linha.numero(p.lugar("TIPO_CTE")), linha.numero(p.lugar("TIPO_SERVICO")), linha.texto(p.lugar("VERSAO_MODAL")));
            }
        }
        auto conta = [&](int id, const char *grupo) {
            const auto c = contas.find(id);
            return c == contas.end() ? 0 : int(std::nearbyint(c->second[size_t(p.lugar(grupo))]));
        };
        std::unordered_map<int, Variante> variantes;
        for (int id : ids)
            variantes[id] = linhaDe(id) < 0 ? kOutras : varianteDe(p.texto(linhaDe(id), p.lugar("VERSAO_MODAL")));
        auto variante = [&](int id) { return variantes.at(id); };
        // The paper notes and other documents, read when a CT-e of the part has documents of theirs.
        const bool papeis = std::any_of(ids.begin(), ids.end(), [&](int id) { return conta(id, "PAPEIS") > 0; });

        // What the part before did not foresee: the headers of the other layouts, each for its CT-e.
        Previsao achado;
        achado.papeis = papeis;
        std::vector<std::pair<QString, std::vector<int>>> faltam;
        int faltaDe[3] = {-1, -1, -1};
        for (Variante v : {kOutras, k300, k400}) {
            std::vector<int> daVariante;
            for (int id : ids)
                if (variante(id) == v)
                    daVariante.push_back(id);
            achado.variantes[v] = !daVariante.empty();
            if (!daVariante.empty() && cabecalhoDe[v] < 0) {
                faltaDe[v] = int(faltam.size());
                faltam.emplace_back(tagsLoteCTe(v), std::move(daVariante));
            }
        }
        const int faltaNotas = papeis && notasEm < 0 ? int(faltam.size()) : -1;
        if (faltaNotas >= 0) {
            faltam.emplace_back(QString::fromLatin1(kInfNF), ids);
            faltam.emplace_back(QString::fromLatin1(kInfOutros), ids);
        }
        // The previous documents and complements of the CT-e flagged with some, in the same exchange.
        auto comGrupo = [&](const char *grupo) {
            std::vector<int> v;
            for (int id : ids)
                if (conta(id, grupo) > 0)
                    v.push_back(id);
            return v;
        };
        const std::vector<int> comAnteriores = comGrupo("ANTERIORES"), comComplementos = comGrupo("COMPLEMENTOS");
        const int anterioresEm = comAnteriores.empty() ? -1 : int(faltam.size());
        if (anterioresEm >= 0)
            for (const char *sql : {kDocAnteriorEmissor, kDocAnterior, kMultimodal})
                faltam.emplace_back(QString::fromLatin1(sql), comAnteriores);
        const int complementosEm = comComplementos.empty() ? -1 : int(faltam.size());
        if (complementosEm >= 0)
            for (const char *sql : {kComplemento, kComplementoComp})
                faltam.emplace_back(QString::fromLatin1(sql), comComplementos);
        previsto = achado;
        std::vector<LeituraLote> depois = faltam.empty() ? std::vector<LeituraLote>() : LeituraLote::juntas(faltam);
        auto cabecalhoDaVariante = [&](Variante v) -> const LeituraLote & {
            return cabecalhoDe[v] >= 0 ? lidas[size_t(cabecalhoDe[v])] : depois[size_t(faltaDe[v])];
        };
        const LeituraLote *notas = nullptr, *outros = nullptr;
        if (papeis) {
            notas = notasEm >= 0 ? &lidas[size_t(notasEm)] : &depois[size_t(faltaNotas)];
            outros = notas + 1;
        }
        const LeituraLote *lida = &lidas[primeiroGrupo];
        const LeituraLote &nfes = lida[0], &veiculos = lida[1], &motoristas = lida[2], &emails = lida[3];
        const LeituraLote &componentes = lida[4], &cargas = lida[5], &seguros = lida[6], &vales = lida[7];
        static const std::vector<int> nenhuma;

        // Room for the lines of the part's largest CT-e so far: the list does not grow line by line.
        qsizetype reserva = 128;
        for (size_t n = inicio; n < fim; ++n) {
            if (n > inicio)
                reserva = std::max(reserva, ctes[n - 1]->CTe.size());
            TCTe &cte = *ctes[n];
            if (inicia)
                inicia(cte);
            const int id = cte.id_cte;
            const int linha = linhaDe(id);
            auto tem = [&](const char *grupo) { return conta(id, grupo) > 0; };
            const auto admitido = admitidos.find(id);
            const Admite leva = admitido == admitidos.end() ? Admite() : admitido->second;
            cte.CTe.clear();
            cte.CTe.reserve(reserva);
            const int empresa = linha < 0 ? 0 : p.inteiro(linha, p.lugar("CODIGO_EMPRESA"));
            if (!Q_Parametros->Active() || Q_Parametros->IsEmpty() || Q_Parametros->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger() != empresa)
                reabreParametros(empresa);
            const QString chaveLinha = linha < 0 ? QString() : p.texto(linha, p.lugar("CHAVE_ACESSO")).trimmed();
            // The hash over the technician's code, as the NF-e's: the code is a setting, never the flag.
            const QString hash = chaveLinha.size() == 44 ? hashCSRTNota(empresa, chaveLinha) : QString();

            {
                const LeituraLote &cabecalho = cabecalhoDaVariante(variante(id));
                const Leitura &q = cabecalho.leitura();
                const int r = cabecalho.linhas(id).empty() ? -1 : cabecalho.linhas(id).front();
                cte.chave_acesso = r < 0 ? QString() : q.texto(r, q.lugar("id_3")).mid(3, 44);
                if (cte.chave_acesso.trimmed().isEmpty())
                    throw Exception(QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
                cte.CTe << QStringLiteral("incluirCTe");
                edoc_sql::tagsLoteCSRT(cte.CTe, q, r, hash);
                cte.CTe << QStringLiteral("salvarCTe");
            }
            {
                // The NF-e and the paper notes merged in the CT-e's order of documents.
                const Leitura &a = nfes.leitura(), *b = notas ? &notas->leitura() : nullptr;
                const std::vector<int> &la = leva.notas ? nfes.linhas(id) : nenhuma, &lb = notas && leva.notas ? notas->linhas(id) : nenhuma;
                const int ida = a.colunas() - 1, idb = b ? b->colunas() - 1 : 0;
                for (size_t i = 0, j = 0; i < la.size() || j < lb.size();) {
                    const bool nfe = j == lb.size() || (i < la.size() && a.valor(la[i], ida).toDouble() < b->valor(lb[j], idb).toDouble());
                    if (nfe) {
                        cte.CTe << QStringLiteral("incluirInfNFe");
                        a.tags(cte.CTe, la[i++], 1, ida);
                        cte.CTe << QStringLiteral("salvarInfNFe");
                    } else {
                        cte.CTe << QStringLiteral("incluirInfNF");
                        b->tags(cte.CTe, lb[j++], 1, idb);
                        cte.CTe << QStringLiteral("salvarInfNF");
                    }
                }
            }
            if (outros)
                gruposLote(cte.CTe, *outros, id, QStringLiteral("incluirInfOutros"), QStringLiteral("salvarInfOutros"));
            gerarTagsCTeComponentes(cte, componentes);
            if (leva.carga)
                gerarTagsCTeCarga(cte, cargas);
            gerarTagsCTeSeguro(cte, seguros);
            if (tem("ANTERIORES")) {
                gerarTagsCTeDocAnterior(cte, depois[size_t(anterioresEm)], depois[size_t(anterioresEm + 1)]);
                gerarTagsCTeMultimodal(cte, depois[size_t(anterioresEm + 2)]);
            }
            if (tem("COMPLEMENTOS"))
                gerarTagsCTeComplemento(cte, depois[size_t(complementosEm)], depois[size_t(complementosEm + 1)]);
            if (leva.vales)
                gerarTagsCTeValePedagio(cte, vales);
            // Only the first four vehicles go: a CT-e of more reads them as the checks do.
            if (veiculos.linhas(id).size() > 4) {
                const Leitura q(QString::fromLatin1(kVeiculos), {{QStringLiteral("id_cte"), id}});
                gruposObs(cte.CTe, q, todasAsLinhas(q), 0, QStringLiteral("incluirveic"), QStringLiteral("salvarveic"));
            } else {
                gruposObs(cte.CTe, veiculos.leitura(), veiculos.linhas(id), 1, QStringLiteral("incluirveic"), QStringLiteral("salvarveic"));
            }
            gruposObs(cte.CTe, motoristas.leitura(), motoristas.linhas(id), 1, QStringLiteral("incluirmoto"), QStringLiteral("salvarmoto"));
            adicionarEmailDestinatarioCTe(cte, emails);
            feito(cte);
        }
    });
}

void TF_eDoc::gravarTX2CTes(const std::vector<TCTe *> &ctes)
{
    std::vector<db::ParamList> listas;
    for (const TCTe *c : ctes)
        listas.push_back({db::Param{QStringLiteral("ARQUIVO"), edoc_sql::textoTX2(c->CTe)}, db::Param{QStringLiteral("ID_CTE"), c->id_cte}});
    edoc_sql::gravaLote(QStringLiteral("UPDATE /*PRG#4118*/ NOVRA_FIS.CTE SET ARQUIVO_TX2 = :arquivo WHERE ID_CTE = :id_cte"), listas);
}

// --- Checks before sending -------------------------------------------------------------------

bool TF_eDoc::ufValida(const QString &uf)
{
    static const QString codigos = QStringLiteral("SPMGRJRSSCPRESDFMTMSGOTOBASEALPBPEMARNCEPIPAAMAPFNACRRRO");
    if (uf.isEmpty())
        return true;
    const int i = int(codigos.indexOf(uf.toUpper()));
    return i >= 0 && i % 2 == 0;
}

bool TF_eDoc::validaTagsCTe(const QString &numero, int id_cte)
{
    bool valido = true;
    const QString prefixo = QStringLiteral("ERRO TAG CTe ") + numero;
    auto erro = [&](const QString &texto) {
        if (valido)
            exibirLog(QString(), clr::clRed);
        valido = false;
        exibirLog(prefixo + texto, clr::clRed);
    };
    {
        auto v = abre(this, QString::fromLatin1(kVeiculos), {{QStringLiteral("id_cte"), id_cte}});
        if (v->IsEmpty())
            exibirLog(QStringLiteral("ERRO CTE: ") + numero + QStringLiteral(". É necessário informar um veículo."), clr::clBlack);
        for (v->First(); !v->Eof(); v->Next()) {
            const QString placa = v->FieldByName(QStringLiteral("placa_334"))->AsString();
            if (v->FieldByName(QStringLiteral("capKG_336"))->AsString().size() > 6)
                erro(QStringLiteral(".O campo Capacidade (KG) do Veículo ") + placa + QStringLiteral(" ultrapassou 6 caracteres."));
            if (!ufValida(v->FieldByName(QStringLiteral("uf_342"))->AsString()))
                erro(QStringLiteral(".O campo UF Placa do Veículo ") + placa + QStringLiteral(" está incorreto."));
            if (!ufValida(v->FieldByName(QStringLiteral("UF_349"))->AsString()))
                erro(QStringLiteral(".O campo UF do Proprietário do Veículo ") + placa + QStringLiteral(" está incorreto."));
        }
    }
    auto linha = abre(this, QStringLiteral("SELECT VERSAO_MODAL FROM NOVRA_FIS.CTE WHERE ID_CTE = :id_cte"), {{QStringLiteral("id_cte"), id_cte}});
    TQuery q(this);
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.SetText(tagsCTe(varianteDe(linha->IsEmpty() ? QString() : linha->Fields(0)->AsString())));
    q.ParamByName(QStringLiteral("id_cte"))->SetAsInteger(id_cte);
    q.ParamByName(QStringLiteral("hashCSRT"))->SetAsString(QString());
    q.Open();
    if (q.IsEmpty())
        return valido;
    auto vazio = [&q](const char *campo) { return q.FieldByName(QString::fromLatin1(campo))->AsString().trimmed().isEmpty(); };
    const QString base = QStringLiteral(".O campo Base de Cálculo ICMS deverá ser preenchido.");
    const QString aliquota = QStringLiteral(".O campo Alíquota ICMS deverá ser preenchido.");
    const QString valor = QStringLiteral(".O campo Valor Imposto ICMS deverá ser preenchido.");
    if (!q.FieldByName(QStringLiteral("cst_609"))->IsNull()) {
        if (vazio("vBC_610"))
            erro(base);
        if (vazio("pICMS_611"))
            erro(aliquota);
        if (vazio("vICMS_612"))
            erro(valor);
    }
    if (!q.FieldByName(QStringLiteral("cst_613"))->IsNull()) {
        if (vazio("pRedBC_614") || q.FieldByName(QStringLiteral("pRedBC_614"))->AsString().trimmed() == QLatin1String("0.00"))
            erro(QStringLiteral(".O campo Alíquota Redução ICMS deverá ser preenchido."));
        if (vazio("vBC_615"))
            erro(base);
        if (vazio("pICMS_616"))
            erro(aliquota);
        if (vazio("vICMS_617"))
            erro(valor);
    }
    if (!q.FieldByName(QStringLiteral("cst_619"))->IsNull()) {
        if (vazio("vBCSTRet_620"))
            erro(base);
        if (vazio("vICMSSTRet_621"))
            erro(valor);
        if (vazio("pICMSSTRet_622"))
            erro(aliquota);
    }
    return valido;
}

bool TF_eDoc::servicoParalisado(const QString &resposta)
{
    const bool paralisado = resposta.toUpper().contains(QLatin1String("PARALISADO"));
    if (paralisado && resposta.contains(QLatin1String("108"))) {
        exibirLog(QStringLiteral("SEFAZ: Serviço paralizado Momentaneamente"), clr::clRed);
        return true;
    }
    if (paralisado && resposta.contains(QLatin1String("109"))) {
        exibirLog(QStringLiteral("SEFAZ: Serviço paralizado sem Previsão"), clr::clRed);
        return true;
    }
    return false;
}
