// The NF-e as TX2 text: the field writer over the tag queries, the sections of one note, the
// responsible technician's hash and the batch number. The field names are the queries' column
// aliases, so a field is added or dropped in the query text alone.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_LeituraTX2.h"
#include "edoc/U_eDoc_SQL.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "sys/FormatSettings.h"
#include "sys/Settings.h"

#include <QCryptographicHash>
#include <QTimeZone>
#include <QSet>
#include <cmath>
#include <memory>
#include <numeric>

namespace {

using edoc_sql::abre;
using edoc_sql::troca;


// One "INCLUIRPARTE=" group per row of the query.
void grupos(TF_eDoc *f, QStringList &lista, const QString &grupo, TQuery *q)
{
    // First() puts the cursor back at the top, so the rows come out whole even when the caller has
    // already tested or moved the query. Two rows of group ADI give INCLUIRPARTE=ADI, the first
    // row's tags, SALVARPARTE=ADI, then the same again for the second; a query without rows adds
    // nothing, so callers need no test for empty.
    for (q->First(); !q->Eof(); q->Next()) {
        lista << QStringLiteral("INCLUIRPARTE=") + grupo;
        f->adicionarTagsTX2(lista, q);
        lista << QStringLiteral("SALVARPARTE=") + grupo;
    }
}
// This overload walks a Leitura by row number instead of moving a dataset's cursor, which lets it
// take the read as const. The payment and intermediary parts use it; tags() is called without a
// column range, so the range is left to the Leitura.
void grupos(QStringList &lista, const QString &grupo, const edoc_sql::Leitura &l)
{
    for (int r = 0; r < l.linhas(); ++r) {
        lista << QStringLiteral("INCLUIRPARTE=") + grupo;
        l.tags(lista, r);
        lista << QStringLiteral("SALVARPARTE=") + grupo;
    }
}
// The same of rows `linhas`, their columns [de, ate).
void grupos(QStringList &lista, const QString &grupo, const edoc_sql::Leitura &l, const std::vector<int> &linhas, int de, int ate)
{
    // The column range is for batch reads, which carry a note key in front and an ordering column
    // behind that must stay out of the text. The row list picks one note's rows out of a read that
    // holds several notes, in the order given.
    for (const int r : linhas) {
        lista << QStringLiteral("INCLUIRPARTE=") + grupo;
        l.tags(lista, r, de, ate);
        lista << QStringLiteral("SALVARPARTE=") + grupo;
    }
}

// The last column, id_nota, is never written: the writers stop one short of it, so a new tag has
// to go before it. The CASE around each date is needed because Oracle joins a Null and a text into
// the text alone, and a missing date would otherwise come out as a bare offset such as -03:00.
// gerarTX2NFe looks up ID_A03, serie_B07, tpNF_B11, hashCSRT_ZD09 and id_nota by name, so renaming
// one of those aliases means changing the code too.
const char *const kTagsNFe =
    "SELECT /*PRG#4102*/ V.versao_A02, V.ID_A03, V.cUF_B02, V.cNF_B03, V.natOp_B04, V.indPag_B05, V.mod_B06, V.serie_B07, V.nNF_B08,\n"
    "       V.dEmi_B09,\n"
    "       CASE WHEN V.dhEmi_B09 IS NULL THEN NULL ELSE V.dhEmi_B09 || :fuso_emissao END dhEmi_B09,\n"
    "       V.dSaiEnt_B10,\n"
    "       CASE WHEN V.dhSaiEnt_B10 IS NULL THEN NULL ELSE V.dhSaiEnt_B10 || :fuso_saida END dhSaiEnt_B10,\n"
    "       V.hSaiEnt_B10a, V.tpNF_B11, V.cMunFG_B12, V.tpImp_B21, V.tpEmis_B22, V.cDV_B23, V.tpAmb_B24, V.finNFe_B25,\n"
    "       V.indFinal_B25a, V.indPres_B25b,\n"
    "       CASE WHEN :NT2020006_110 = 1 AND V.indPres_B25b IN (1, 2, 3, 4, 9) THEN V.indIntermed_b25c\n"
    "            WHEN :NT2020006_100 = 1 AND V.indPres_B25b IN (2, 3, 4, 9) THEN V.indIntermed_b25c ELSE NULL END indIntermed_b25c,\n"
    "       V.procEmi_B26, V.verProc_B27,\n"
    "       CASE WHEN V.dhCont_B28 IS NULL THEN NULL ELSE V.dhCont_B28 || :fuso_contingencia END dhCont_B28,\n"
    "       V.xJust_B29, V.CNPJ_C02, V.CPF_C02a, V.xNome_C03, V.xFant_C04, V.xLgr_C06, V.nro_C07, V.xCpl_C08,\n"
    "       V.xBairro_C09, V.cMun_C10, V.xMun_C11, V.UF_C12, V.CEP_C13, V.cPais_C14, V.xPais_C15, V.fone_C16, V.IE_C17,\n"
    "       V.IEST_C18, V.CRT_C21, V.CNPJ_E02, V.CPF_E03, V.idEstrangeiro_E03a, V.xNome_E04, V.indIEDest_E16a, V.xLgr_E06,\n"
    "       V.nro_E07, V.xCpl_E08, V.xBairro_E09, V.cMun_E10, V.xMun_E11, V.UF_E12, V.CEP_E13, V.cPais_E14, V.xPais_E15,\n"
    "       V.fone_E16, V.IE_E17, V.ISUF_E18, V.email_E19, V.vBC_W03, V.vICMS_W04, V.vICMSDeson_W04a, V.vBCST_W05,\n"
    "       V.vST_W06, V.vFCPST_W06a, V.vFCPSTRet_W06b, V.vProd_W07, V.vFrete_W08, V.vSeg_W09, V.vDesc_W10, V.vII_W11,\n"
    "       V.vIPI_W12, V.vIPIDevol_W12a, V.vPIS_W13, V.vCOFINS_W14, V.vOutro_W15, V.vNF_W16, V.vTotTrib_W16a,\n"
    "       V.modFrete_X02, V.CNPJ_X04, V.CPF_X05, V.xNome_X06, V.IE_X07, V.xEnder_X08, V.xMun_X09, V.UF_X10,\n"
    "       CASE WHEN :NAO_ENVIA_TRANSP = 0 OR (V.DEST_UF = V.EMIT_UF AND V.DEST_CMUN = V.EMIT_CMUN) THEN V.placa_X19 ELSE NULL END placa_X19,\n"
    "       CASE WHEN :NAO_ENVIA_TRANSP = 0 OR (V.DEST_UF = V.EMIT_UF AND V.DEST_CMUN = V.EMIT_CMUN) THEN V.UF_X20 ELSE NULL END UF_X20,\n"
    "       CASE WHEN :NAO_ENVIA_TRANSP = 0 OR (V.DEST_UF = V.EMIT_UF AND V.DEST_CMUN = V.EMIT_CMUN) THEN V.RNTC_X21 ELSE NULL END RNTC_X21,\n"
    "       CASE WHEN :NAO_ENVIA_TRANSP = 0 OR (V.DEST_UF = V.EMIT_UF AND V.DEST_CMUN = V.EMIT_CMUN) THEN V.placa_X23 ELSE NULL END placa_X23,\n"
    "       CASE WHEN :NAO_ENVIA_TRANSP = 0 OR (V.DEST_UF = V.EMIT_UF AND V.DEST_CMUN = V.EMIT_CMUN) THEN V.UF_X24 ELSE NULL END UF_X24,\n"
    "       V.qVol_X27, V.esp_X28, V.marca_X29, V.pesoL_X31, V.pesoB_X32, V.nLacre_X34, V.infCpl_Z03,\n"
    "       :impressora_edoc impressora,\n"
    "       V.idDest_B11a, V.vFCPUFDest_W04c, V.vICMSUFDest_W04e, V.vICMSUFRemet_W04g, V.vFCP_W04h, V.vServ_X12,\n"
    "       V.vBCRet_X13, V.pICMSRet_X14, V.vICMSRet_X15, V.CFOP_X16, V.cMunFG_X17, V.CNPJ_ZD02, V.XCONTATO_ZD04,\n"
    "       V.EMAIL_ZD05, V.FONE_ZD06,\n"
    "       CASE WHEN V.L3 = 0 AND :hashCSRT IS NOT NULL AND :NT2020005_120 = 1 THEN V.idCSRT_ZD08 ELSE NULL END idCSRT_ZD08,\n"
    "       CASE WHEN V.L3 = 0 AND :hashCSRT IS NOT NULL AND :NT2020005_120 = 1 THEN :hashCSRT ELSE NULL END hashCSRT_ZD09,\n"
    "       V.ID_NOTA id_nota\n"
    "  FROM NOVRA_NFE.VW_NFE2 V\n"
    " WHERE V.ID_NOTA = :id_nota\n"
    "   AND V.VISUALIZAR = 1";

// The header of a batch's notes ("(:LOTE)"): the note's key, the same columns, then what "Envia"
// may write to a note just before its text (form, contingency reason and moment, key) as the same
// statement read them.
const QString &cabecalhoLoteNFe()
{
    // The batch text is made from kTagsNFe once, at the first call, so a column added there
    // reaches both ways of reading the header. If the lambda throws, the static stays unset and
    // the next call tries again.
    static const QString sql = [] {
        QString s = QString::fromLatin1(kTagsNFe);
        const QLatin1String inicio("SELECT /*PRG#4102*/ "), fim("       V.ID_NOTA id_nota\n  FROM NOVRA_NFE.VW_NFE2 V\n WHERE V.ID_NOTA = :id_nota\n");
        // QString's replace does nothing when the text is not found, which would leave a statement
        // still bound to one note. The check turns an edit of the first line or of the closing
        // lines of kTagsNFe into an error at once; the closing text must occur exactly one time.
        if (!s.startsWith(inicio) || s.count(fim) != 1)
            throw std::logic_error("the NF-e header statement has changed its shape");
        // CHAVE becomes column 0, which is why the batch header is written from column 1 while the
        // single note's is written from column 0.
        s.insert(inicio.size(), QLatin1String("V.ID_NOTA CHAVE, "));
        // The four columns ending in LIDA are placed after id_nota, where the writing range has
        // already stopped, so they are there to be compared and never become lines. The replaced
        // text ends before the VISUALIZAR condition, which therefore still filters the batch.
        s.replace(fim, QLatin1String("       V.ID_NOTA id_nota, NF.FORMA_EMISSAO FORMA_LIDA, NF.JUSTIFICATIVA_CONTINGENCIA JUSTIFICATIVA_LIDA,\n"
                                     "       NF.DATA_CONTINGENCIA CONTINGENCIA_LIDA, NF.CHAVE_ACESSO CHAVE_LIDA\n"
                                     "  FROM NOVRA_NFE.VW_NFE2 V\n"
                                     "  JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = V.ID_NOTA\n"
                                     " WHERE V.ID_NOTA IN (:LOTE)\n"));
        return s;
    }();
    return sql;
}

// The items of a batch of notes ("(:LOTE)"), the note's key first; each note's in item order.
const char *const kTagsNFeItem =
    "SELECT /*PRG#4102*/ I.ID_NOTA_FISCAL CHAVE, I.nItem_H02, I.cProd_I02, I.cEAN_I03, I.cBarra_I03a, I.xProd_I04, I.NCM_I05, I.CEST_I05c, I.indEscala_I05d,\n"
    "       I.CNPJFab_I05e, I.cBenef_I05f, I.EXTIPI_I06, I.CFOP_I08, I.uCom_I09, I.qCom_I10, I.vUnCom_I10a, I.vProd_I11,\n"
    "       I.cEANTrib_I12, I.cBarraTrib_I71, I.uTrib_I13, I.qTrib_I14, I.vUnTrib_I14a, I.vFrete_I15, I.vSeg_I16,\n"
    "       I.vDesc_I17, I.vOutro_I17a, I.indTot_I17b, I.infAdProd_V01, I.orig_N11, I.CST_N12, I.modBC_N13, I.vBC_N15,\n"
    "       I.pICMS_N16, I.vICMS_N17, I.vBCFCP_N17a, I.pFCP_N17b, I.vFCP_N17c, I.vBCFCPST_N23a, I.pFCPST_N23b,\n"
    "       I.vFCPST_N23d, I.pST_N26a, I.vICMSSubstituto_N26b, I.vBCFCPSTRet_N27a, I.pFCPSTRet_N27b, I.vFCPSTRet_N27d,\n"
    "       I.vICMSDeson_N28a, I.modBCST_N18, I.pMVAST_N19, I.vBCST_N21, I.pICMSST_N22, I.vICMSST_N23, I.pRedBC_N14,\n"
    "       I.pRedBCST_N20, I.motDesICMS_N28, I.VICMSOP_N16A, I.PDIF_N16B, I.VICMSDIF_N16C, I.vBCSTRet_N26,\n"
    "       I.vICMSSTRet_N27, I.vBCSTDest_N31, I.vICMSSTDest_N32, I.vICMSDeson_N27a, I.CSOSN_N12a, I.pCredSN_N29,\n"
    "       I.vCredICMSSN_N30, I.cEnq_O06, I.CST_O09, I.vBC_O10, I.pIPI_O13, I.vIPI_O14, I.vBC_P02, I.vDespAdu_P03,\n"
    "       I.vII_P04, I.vIOF_P05, I.CST_Q06, I.vBC_Q07, I.pPis_Q08, I.vPIS_Q09, I.qBCProd_Q10, I.vAliqProd_Q11, I.CST_S06,\n"
    "       I.vBC_S07, I.pcofins_S08, I.vcofins_S11, I.qBCProd_S09, I.vAliqProd_S10, I.cProdANP_L102, I.UFCons_L120,\n"
    "       I.vTotTrib_M02, I.UFCons_LA06, I.cProdANP_LA02, I.descANP_LA03, I.nRECOPI_LB01, I.vBCUFDest_NA03,\n"
    "       I.vBCFCPUfDest_NA04, I.pFCPUFDest_NA05, I.pICMSUFDest_NA07, I.pICMSInter_NA09, I.pICMSInterPart_NA11,\n"
    "       I.vFCPUFDest_NA13, I.vICMSUFDest_NA15, I.vICMSUFRemet_NA17, I.xPED_I30, I.nItemPed_I31, I.xPED_I60,\n"
    "       I.nItemPed_I61,\n"
    "       I.ID_ITEM_NOTA id_item_nota\n"
    "  FROM NOVRA_NFE.VW_ITEM_NFE2 I\n"
    " WHERE I.ID_NOTA_FISCAL IN (:LOTE)\n"
    " ORDER BY I.ID_NOTA_FISCAL, I.nItem_H02";

// Dates and amounts are turned into text by the database, so the lines do not depend on the
// client's formats: 1234.5 becomes 1234.50 and 0.5 becomes 0.50, without padding because of FM.
// The closing id_item_nota fills the last place, the one the field writer drops.
const char *const kTagsNFeItemDI =
    "SELECT /*PRG#4102*/ D.NUMERO_DI nDI_I19, TO_CHAR(D.DATA_DI, 'YYYY-MM-DD') dDI_I20, D.LOCAL_DESEMBARACO xLocDesemb_I21,\n"
    "       D.UF_DESEMBARACO UFDesemb_I22, D.UF_TERCEIRO ufTerceiro_I23e, TO_CHAR(D.DATA_DESEMBARACO, 'YYYY-MM-DD') dDesemb_I23,\n"
    "       D.VIA_TRANSPORTE tpViaTransp_I23a, TO_CHAR(D.VALOR_AFRMM, 'FM999999999999990.00') vAFRMM_I23b,\n"
    "       D.TIPO_INTERMEDIO tpIntermedio_I23c, D.CNPJ_ADQUIRENTE cnpj_I23d, D.CODIGO_EXPORTADOR cExportador_I24,\n"
    "       D.ID_ITEM_NOTA id_item_nota\n"
    "  FROM NOVRA_NFE.ITEM_NOTA_DI D\n"
    " WHERE D.ID_ITEM_NOTA = :id_item_nota";

// nSeqAdic counts the item's rows up to and including the current one, by addition number and then
// by id: rows numbered 1, 1 and 2 get 1, 2 and 3. The outer ORDER BY uses the same two columns, so
// the count rises in the order the groups are written. A discount of zero or Null becomes Null and
// so gives no line; the constant chave is the last column, which the writer leaves out.
const char *const kTagsNFeItemDIAdicoes =
    "SELECT /*PRG#4102*/ A.NUMERO_ADICAO nAdicao_I26,\n"
    "       (SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA_ADICAO A2 WHERE A2.ID_ITEM_NOTA = A.ID_ITEM_NOTA\n"
    "           AND (A2.NUMERO_ADICAO < A.NUMERO_ADICAO OR (A2.NUMERO_ADICAO = A.NUMERO_ADICAO\n"
    "                AND A2.ID_ITEM_ENTRADA_ADICAO <= A.ID_ITEM_ENTRADA_ADICAO))) nSeqAdic_I27,\n"
    "       A.CODIGO_FABRICANTE cFabricante_I28,\n"
    "       CASE WHEN NVL(A.VALOR_DESCONTO, 0) = 0 THEN NULL ELSE TO_CHAR(A.VALOR_DESCONTO, 'FM999999999999990.00') END vDescDI_I29,\n"
    "       A.NUMERO_DRAWBACK nDraw_I29a, 1 chave\n"
    "  FROM NOVRA_MAT.ITEM_ENTRADA_ADICAO A\n"
    " WHERE A.ID_ITEM_NOTA = :id_item_nota\n"
    " ORDER BY A.NUMERO_ADICAO, A.ID_ITEM_ENTRADA_ADICAO";

// The net value is the original less the discount, a Null discount counting as zero: 1000 with a
// discount of 50 gives vLiq 950.00, with none 1000.00. The discount line is left out only when
// three things hold together: environment 1, no discount, and a server clock before the fixed day
// in the text; otherwise a missing discount is written as 0.00.
const char *const kTagsNFeFatura =
    "SELECT /*PRG#4102*/ F.NUMERO_FATURA nFat_Y03, TO_CHAR(F.VALOR_ORIGINAL, 'FM999999999999990.00') vOrig_Y04,\n"
    "       CASE WHEN :ambiente = 1 AND NVL(F.VALOR_DESCONTO, 0) = 0 AND SYSDATE < TO_DATE('03/09/2018', 'DD/MM/YYYY') THEN NULL\n"
    "            ELSE TO_CHAR(NVL(F.VALOR_DESCONTO, 0), 'FM999999999999990.00') END vDesc_Y05,\n"
    "       TO_CHAR(F.VALOR_ORIGINAL - NVL(F.VALOR_DESCONTO, 0), 'FM999999999999990.00') vLiq_Y06, 1 chave\n"
    "  FROM NOVRA_NFE.VW_FATURA2 F\n"
    " WHERE F.ID_NOTA_FISCAL = :id_nota\n"
    "   AND F.VALOR_PARCELA > 0";

// The instalment number is the row's rank by due date and then by the title's sequence, written
// with three digits: 001, 002, 003. The inner count needs the same test of value above zero as the
// outer query; if the two differed, a skipped instalment would leave a hole in the numbers.
const char *const kTagsNFeDuplicatas =
    "SELECT /*PRG#4102*/ TO_CHAR((SELECT COUNT(*) FROM NOVRA_NFE.VW_FATURA2 F2 WHERE F2.ID_NOTA_FISCAL = F.ID_NOTA_FISCAL\n"
    "           AND F2.VALOR_PARCELA > 0 AND (F2.DATA_VENCIMENTO < F.DATA_VENCIMENTO OR (F2.DATA_VENCIMENTO = F.DATA_VENCIMENTO\n"
    "                AND F2.SEQUENCIAL_TITULO_RECEBER <= F.SEQUENCIAL_TITULO_RECEBER))), 'FM000') nDup_Y08,\n"
    "       TO_CHAR(F.DATA_VENCIMENTO, 'YYYY-MM-DD') dVenc_Y09, TO_CHAR(F.VALOR_PARCELA, 'FM999999999999990.00') vDup_Y10, 1 chave\n"
    "  FROM NOVRA_NFE.VW_FATURA2 F\n"
    " WHERE F.ID_NOTA_FISCAL = :id_nota\n"
    "   AND F.VALOR_PARCELA > 0\n"
    " ORDER BY F.DATA_VENCIMENTO, F.SEQUENCIAL_TITULO_RECEBER, F.VALOR_PARCELA";

// Each value is offered under two names, one per layout, and the one that does not apply is Null,
// which writes no line. A version such as 3.10 starts with 3 and takes the first name of each
// pair; a Null version fails the comparison and falls to ELSE, so it counts as a later layout.
const char *const kTagsNFeExportacao =
    "SELECT /*PRG#4102*/ CASE WHEN SUBSTR(X.VERSAO_XML, 1, 1) = '3' THEN X.UF_EMBARQUE ELSE NULL END UFEmbarq_ZA02,\n"
    "       CASE WHEN SUBSTR(X.VERSAO_XML, 1, 1) = '3' THEN NULL ELSE X.UF_EMBARQUE END UFSaidaPais_ZA02,\n"
    "       CASE WHEN SUBSTR(X.VERSAO_XML, 1, 1) = '3' THEN X.LOCAL_EMBARQUE ELSE NULL END xLocEmbarq_ZA03,\n"
    "       CASE WHEN SUBSTR(X.VERSAO_XML, 1, 1) = '3' THEN NULL ELSE X.LOCAL_EMBARQUE END xLocExporta_ZA03, 1 chave\n"
    "  FROM NOVRA_NFE.VW_COMERCIO_EXTERIOR2 X\n"
    " WHERE X.ID_NOTA_FISCAL = :id_nota";

// The branch observation of the order, the early-slaughter incentive map of an adjustment entry
// and the container's coverage value, in this order; a row without text is left out.
const char *const kObsCont =
    "SELECT /*PRG#4102*/ O.xCampo_Z05, O.xTexto_Z06, O.id_nota FROM (\n"
    "SELECT 1 ORDEM, 'Filial' xCampo_Z05, TRIM(P.OBS_CONT) xTexto_Z06, NF.ID_NOTA_FISCAL id_nota\n"
    "  FROM NOVRA_NFE.NOTA_FISCAL NF\n"
    "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
    "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    " WHERE NF.ID_NOTA_FISCAL = :id_nota\n"
    "   AND NF.TIPO_DOCUMENTO = 1 AND NVL(NF.ORIGEM, 'F') = 'F'\n"
    "UNION ALL\n"
    "SELECT 2, 'Precoce_MS', TRIM(NE.NUMERO_MAPA_PRECOCE), NF.ID_NOTA_FISCAL\n"
    "  FROM NOVRA_NFE.NOTA_FISCAL NF\n"
    "  JOIN NOVRA_MAT.NOTA_ENTRADA NE ON NE.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
    "  JOIN NOVRA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA\n"
    " WHERE NF.ID_NOTA_FISCAL = :id_nota\n"
    "   AND NF.TIPO_DOCUMENTO = 0 AND NVL(C.AJUSTE, 0) = 1 AND NVL(C.ESPECIE_INCENTIVO, 0) = 1\n"
    "UNION ALL\n"
    "SELECT 3, 'ValorContainer', TRIM(TO_CHAR(CT.VALOR_COBERTURA, '9999999999990D99')), NF.ID_NOTA_FISCAL\n"
    "  FROM NOVRA_NFE.NOTA_FISCAL NF\n"
    "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
    "  JOIN NOVRA_VEN.CONTAINER CT ON CT.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    "  JOIN NOVRA_VEN.PARAMETRO_EXPORTACAO PE ON PE.CODIGO_EMPRESA = NF.CODIGO_EMPRESA\n"
    " WHERE NF.ID_NOTA_FISCAL = :id_nota\n"
    "   AND NVL(PE.ENVIA_VALOR_CONTAINER_NFE, 0) = 1 AND CT.VALOR_COBERTURA > 0) O\n"
    " WHERE O.xTexto_Z06 IS NOT NULL\n"
    " ORDER BY O.ORDEM";

// The list belongs to the company, so the note serves only to find its company. A row with both
// documents gives the CNPJ alone, since the CPF is made Null whenever there is a CNPJ; the order
// by id keeps the groups in the same order from one run to the next.
const char *const kTagsNFeAutorizaXML =
    "SELECT /*PRG#4238*/ A.CNPJ CNPJ_GA02, CASE WHEN A.CNPJ IS NULL THEN A.CPF ELSE NULL END CPF_GA03, 1 chave\n"
    "  FROM NOVRA_NFE.AUTORIZACAO_XML A\n"
    "  JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.CODIGO_EMPRESA = A.CODIGO_EMPRESA\n"
    " WHERE NF.ID_NOTA_FISCAL = :id_nota\n"
    " ORDER BY A.ID_AUTORIZACAO_XML";

// The columns each reference query gives, in their order; each ends with `chave`. {L3} is a
// note of layout 3, {L4} of a later one; a referenced row is an NF-e by its key ({NFE}), a CT-e by
// its key ({CTE}), a paper note of model 1 or 1A ({NF}), a rural producer's note ({NFP}) or a
// fiscal coupon ({ECF}), as its model says.
struct Referencia {
    const char *nome;
    // The two-letter code is compared with the TIPO column and is also pasted into the statement
    // as a literal, not bound, so it must stay a plain constant without quotes.
    const char *tipo;
    // The list must not end in a comma, since sqlReferencia puts its own comma and the closing
    // chave after it. Terms in braces are replaced there; a list without them goes through
    // unchanged.
    const char *colunas;
};
// The macro relies on the compiler joining neighbouring string literals, so its three arguments
// have to be literals. A condition that fails gives Null and no line, which lets one statement
// carry the tag names of both layouts and of several document kinds side by side.
#define SE(c, v, n) "CASE WHEN " c " THEN " v " ELSE NULL END " n
// The order of these entries is the order of the reference groups in the text, because
// gerarTX2ReferenciasNFe walks the table from top to bottom. For a keyed NF-e in layout 4, the
// first entry has a value in refNFe_BA02 alone; its other columns come out Null and are skipped.
const Referencia kReferencias[] = {
    {"Q_TagsNFeRefComplementoEntrada", "CE",
     SE("{L3} AND {NFE}", "R.CHAVE_REFERENCIADA", "refNFe_B13") ", " SE("{L3} AND {NF}", "R.CODIGO_UF", "cUF_B15") ", "
     SE("{L3} AND {NF}", "R.ANO_MES", "AAMM_B16") ", " SE("{L3} AND {NF}", "R.CNPJ", "CNPJ_B17") ", " SE("{L3} AND {NF}", "R.MODELO", "mod_B18") ", "
     SE("{L3} AND {NF}", "R.SERIE", "serie_B19") ", " SE("{L3} AND {NF}", "R.NUMERO", "nNF_B20") ", "
     SE("{L4} AND {NFE}", "R.CHAVE_REFERENCIADA", "refNFe_BA02") ", " SE("{L4} AND {NF}", "R.CODIGO_UF", "cUF_BA04") ", "
     SE("{L4} AND {NF}", "R.ANO_MES", "AAMM_BA05") ", " SE("{L4} AND {NF}", "R.CNPJ", "CNPJ_BA06") ", " SE("{L4} AND {NF}", "R.MODELO", "mod_BA07") ", "
     SE("{L4} AND {NF}", "R.SERIE", "serie_BA08") ", " SE("{L4} AND {NF}", "R.NUMERO", "nNF_BA09") ", "
     SE("{L4} AND {NFP}", "R.CODIGO_UF", "cUF_BA11") ", " SE("{L4} AND {NFP}", "R.ANO_MES", "AAMM_BA12") ", "
     SE("{L4} AND {NFP}", "R.CNPJ", "CNPJ_BA13") ", " SE("{L4} AND {NFP}", "R.CPF", "CPF_BA14") ", "
     SE("{L4} AND {NFP}", "R.INSCRICAO_ESTADUAL", "IE_BA15") ", " SE("{L4} AND {NFP}", "R.MODELO", "mod_BA16") ", "
     SE("{L4} AND {NFP}", "R.SERIE", "serie_BA17") ", " SE("{L4} AND {NFP}", "R.NUMERO", "nNF_BA18") ", "
     SE("{L4} AND {CTE}", "R.CHAVE_REFERENCIADA", "refCTe_BA19") ", NULL refECF_BA20, " SE("{L4} AND {ECF}", "R.MODELO", "mod_BA21") ", "
     SE("{L4} AND {ECF}", "R.NUMERO_ECF", "nECF_BA22") ", " SE("{L4} AND {ECF}", "R.NUMERO_COO", "nCOO_BA23")},
    {"Q_nfRef_Exportacao_indireta", "EI", "R.CHAVE_REFERENCIADA refNFe_BA02"},
    {"Q_TagsNFeRefDevolucao", "DV",
     SE("{L3} AND {NFE}", "R.CHAVE_REFERENCIADA", "refNFe_B13") ", " SE("{L4} AND {NFE}", "R.CHAVE_REFERENCIADA", "refNFe_BA02") ", "
     SE("{L3} AND {NF}", "R.CODIGO_UF", "cUF_B15") ", " SE("{L4} AND {NF}", "R.CODIGO_UF", "cUF_BA04") ", "
     SE("{L3} AND {NFP}", "R.CODIGO_UF", "cUF_B20b") ", " SE("{L4} AND {NFP}", "R.CODIGO_UF", "cUF_BA11") ", "
     SE("{L3} AND {NF}", "R.ANO_MES", "AAMM_B16") ", " SE("{L4} AND {NF}", "R.ANO_MES", "AAMM_BA05") ", "
     SE("{L3} AND {NFP}", "R.ANO_MES", "AAMM_B20c") ", " SE("{L4} AND {NFP}", "R.ANO_MES", "AAMM_BA12") ", "
     SE("{L3} AND {NF}", "R.CNPJ", "CNPJ_B17") ", " SE("{L4} AND {NF}", "R.CNPJ", "CNPJ_BA06") ", "
     SE("{L3} AND {NFP}", "R.CNPJ", "CNPJ_B20d") ", " SE("{L4} AND {NFP}", "R.CNPJ", "CNPJ_BA13") ", "
     SE("{L3} AND {NFP}", "R.CPF", "CPF_B20e") ", " SE("{L4} AND {NFP}", "R.CPF", "CPF_BA14") ", "
     SE("{L3} AND {NFP}", "R.INSCRICAO_ESTADUAL", "IE_B20f") ", " SE("{L4} AND {NFP}", "R.INSCRICAO_ESTADUAL", "IE_BA15") ", "
     SE("{L3} AND {NF}", "R.MODELO", "mod_B18") ", " SE("{L4} AND {NF}", "R.MODELO", "mod_BA07") ", "
     SE("{L3} AND {NFP}", "R.MODELO", "mod_B20g") ", " SE("{L4} AND {NFP}", "R.MODELO", "mod_BA16") ", "
     SE("{L3} AND {NF}", "R.SERIE", "serie_B19") ", " SE("{L4} AND {NF}", "R.SERIE", "serie_BA08") ", "
     SE("{L3} AND {NFP}", "R.SERIE", "serie_B20h") ", " SE("{L4} AND {NFP}", "R.SERIE", "serie_BA17") ", "
     SE("{L3} AND {NF}", "R.NUMERO", "nNF_B20") ", " SE("{L4} AND {NF}", "R.NUMERO", "nNF_BA09") ", "
     SE("{L3} AND {NFP}", "R.NUMERO", "nNF_B20ha") ", " SE("{L4} AND {NFP}", "R.NUMERO", "nNF_BA18") ", "
     SE("{L4} AND {CTE}", "R.CHAVE_REFERENCIADA", "refCTe_BA19")},
    {"Q_TagsNFeRefEntradaDocumentos", "ED", "R.CHAVE_REFERENCIADA refNFe_BA02"},
    {"Q_TagsNFeRefSaidaDocumentos", "SD", "R.CHAVE_REFERENCIADA refNFe_BA02"},
    {"Q_TagsNFeRefECF", "EC", "R.MODELO mod_BA21, R.NUMERO_ECF nECF_BA22, R.NUMERO_COO nCOO_BA23"},
    {"Q_TagsNFeRefCupom", "CU", "R.CHAVE_REFERENCIADA refNFe_BA02"},
    {"Q_TagsNFeRefNotasProdutor", "PR",
     SE("{L3}", "R.CODIGO_UF", "cUF_B20b") ", " SE("{L4}", "R.CODIGO_UF", "cUF_BA11") ", " SE("{L3}", "R.ANO_MES", "AAMM_B20c") ", "
     SE("{L4}", "R.ANO_MES", "AAMM_BA12") ", " SE("{L3}", "R.CNPJ", "CNPJ_B20d") ", " SE("{L4}", "R.CNPJ", "CNPJ_BA13") ", "
     SE("{L3}", "R.CPF", "CPF_B20e") ", " SE("{L4}", "R.CPF", "CPF_BA14") ", " SE("{L3}", "R.INSCRICAO_ESTADUAL", "IE_B20f") ", "
     SE("{L4}", "R.INSCRICAO_ESTADUAL", "IE_BA15") ", " SE("{L3}", "R.MODELO", "mod_B20g") ", " SE("{L4}", "R.MODELO", "mod_BA16") ", "
     SE("{L3}", "R.SERIE", "serie_B20h") ", " SE("{L4}", "R.SERIE", "serie_BA17") ", " SE("{L3}", "R.NUMERO", "nNF_B20ha") ", "
     SE("{L4}", "R.NUMERO", "nNF_BA18") ", R.CHAVE_REFERENCIADA REFNFE_BA02"},
    {"Q_TagsNFeRefDevolucaoExportIndireta", "DE", "R.CHAVE_REFERENCIADA refNFe_BA02"},
};
#undef SE

// Turns a table entry into a runnable statement. The terms are joined with AND inside the table,
// and none of their expansions contains an OR, so no parentheses are put around them; a new term
// with an OR would have to bring its own. The parameters come by an outer join, so a company
// without a row there still gets its references, as layout 4.
QString sqlReferencia(const Referencia &r)
{
    // A row meets at most one of the five document terms. A key without a model counts as model 55
    // and so as {NFE}, while a key with model 57 goes to {CTE} and the three coupon models go to
    // {ECF}, with or without a key. The closing brace keeps {NF} from matching inside {NFE} or
    // {NFP}, so the terms may be replaced in any order.
    static const std::pair<const char *, const char *> kTermos[] = {
        {"{L3}", "SUBSTR(NVL(P.VERSAO_XML, '4.00'), 1, 1) = '3'"},
        {"{L4}", "SUBSTR(NVL(P.VERSAO_XML, '4.00'), 1, 1) <> '3'"},
        {"{NFE}", "R.CHAVE_REFERENCIADA IS NOT NULL AND NVL(R.MODELO, '55') NOT IN ('57', '2B', '2C', '2D')"},
        {"{CTE}", "R.CHAVE_REFERENCIADA IS NOT NULL AND R.MODELO = '57'"},
        {"{NF}", "R.CHAVE_REFERENCIADA IS NULL AND R.MODELO IN ('01', '02')"},
        {"{NFP}", "R.CHAVE_REFERENCIADA IS NULL AND R.MODELO = '04'"},
        {"{ECF}", "R.MODELO IN ('2B', '2C', '2D')"},
    };
    QString colunas = QString::fromLatin1(r.colunas);
    for (const auto &[termo, sql] : kTermos)
        colunas.replace(QLatin1String(termo), QLatin1String(sql));
    return QStringLiteral("SELECT /*PRG#4102*/ ") + colunas + QStringLiteral(", 1 chave\n"
                                                                            "  FROM NOVRA_NFE.NOTA_FISCAL_REFERENCIA R\n"
                                                                            "  JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = R.ID_NOTA_FISCAL\n"
                                                                            "  LEFT JOIN NOVRA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = NF.CODIGO_EMPRESA\n"
                                                                            " WHERE R.ID_NOTA_FISCAL = :id_nota AND R.TIPO = '") +
           QString::fromLatin1(r.tipo) + QStringLiteral("'\n ORDER BY R.ID_NOTA_FISCAL_REFERENCIA");
}

// The note's ordinary payment parts: its own rows, else one part for its total.
const char *const kParteNFe =
    "SELECT /*PRG#4215*/ PG.FORMA_PGTO_SEFAZ TPAG_YA02,\n"
    "       CASE WHEN :V120 = 1 THEN NF.DESC_MEIO_PAGAMENTO_SEFAZ ELSE NULL END XPAG_YA02A,\n"
    "       CASE WHEN PG.FORMA_PGTO_SEFAZ = '90' THEN '0.00' ELSE TO_CHAR(PG.VALOR, 'FM999999999999990.00') END VPAG_YA03,\n"
    "       CASE WHEN NF.TIPO_DOCUMENTO = 0 THEN NULL WHEN PG.FORMA_PGTO_SEFAZ IN ('03', '04') OR :ENVIOU_B25C = '1' THEN '1' ELSE NULL END TPINTEGRA_YA04a,\n"
    "       CASE WHEN :V110 = 1 AND NF.TIPO_DOCUMENTO = 1 AND :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED ELSE NULL END CNPJ_YA05,\n"
    "       NF.ID_NOTA_FISCAL chave\n"
    "  FROM NOVRA_NFE.NOTA_FISCAL NF\n"
    "  JOIN NOVRA_NFE.NOTA_FISCAL_PAGAMENTO PG ON PG.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
    "  LEFT JOIN NOVRA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = NF.CODIGO_EMPRESA\n"
    " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL AND SUBSTR(NVL(P.VERSAO_XML, '4.00'), 1, 1) <> '3'\n"
    "UNION ALL\n"
    "SELECT T.TPAG, CASE WHEN :V120 = 1 THEN T.DESCRICAO ELSE NULL END,\n"
    "       CASE WHEN T.TPAG = '90' OR T.FINALIDADE <> 1 THEN '0.00' ELSE TO_CHAR(T.VALOR, 'FM999999999999990.00') END,\n"
    "       CASE WHEN T.TIPO_DOCUMENTO = 0 THEN NULL WHEN T.TPAG IN ('03', '04') OR :ENVIOU_B25C = '1' THEN '1' ELSE NULL END,\n"
    "       CASE WHEN :V110 = 1 AND T.TIPO_DOCUMENTO = 1 AND :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED ELSE NULL END, T.ID_NOTA_FISCAL\n"
    "  FROM (SELECT NF.ID_NOTA_FISCAL, NF.TIPO_DOCUMENTO, NVL(NF.FINALIDADE_EMISSAO, 1) FINALIDADE, NF.VALOR_TOTAL VALOR,\n"
    "               NF.DESC_MEIO_PAGAMENTO_SEFAZ DESCRICAO,\n"
    "               CASE WHEN NVL(NF.FINALIDADE_EMISSAO, 1) <> 1 THEN NVL(NF.FORMA_PGTO_SEFAZ, '90')\n"
    "                    WHEN NF.TIPO_DOCUMENTO = 0 THEN NVL(NF.FORMA_PGTO_SEFAZ, '99')\n"
    "                    ELSE NVL(NF.FORMA_PGTO_SEFAZ, '99') END TPAG\n"
    "          FROM NOVRA_NFE.NOTA_FISCAL NF\n"
    "          LEFT JOIN NOVRA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = NF.CODIGO_EMPRESA\n"
    "         WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL AND SUBSTR(NVL(P.VERSAO_XML, '4.00'), 1, 1) <> '3'\n"
    "           AND NOT EXISTS (SELECT 1 FROM NOVRA_NFE.NOTA_FISCAL_PAGAMENTO PG WHERE PG.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL)) T";

// Q_TagsNFePagamentoCartao: the note paid by card through its order's checkout (species 'CT'):
// the acquirer named by the species and the order's latest card transaction.
const char *const kTagsNFePagamentoCartao =
    "SELECT /*PRG#4215*/ NVL(NF.FORMA_PGTO_SEFAZ, '03') TPAG_YA02,\n"
    "       CASE WHEN :V120 = 1 AND NVL(NF.FORMA_PGTO_SEFAZ, '03') = '99' THEN NF.DESC_MEIO_PAGAMENTO_SEFAZ ELSE NULL END xPag_YA02a,\n"
    "       TO_CHAR(NF.VALOR_TOTAL, 'FM999999999999990.00') VPAG_YA03,\n"
    "       CASE WHEN NF.TIPO_DOCUMENTO = 0 THEN NULL ELSE '1' END TPINTEGRA_YA04A,\n"
    "       CASE WHEN :V110 = 1 THEN CASE WHEN NF.TIPO_DOCUMENTO = 1 THEN CASE WHEN :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED ELSE CC.CNPJ END\n"
    "                                      ELSE NULL END\n"
    "            ELSE CC.CNPJ END CNPJ_YA05,\n"
    "       CASE UPPER(H.BANDEIRA) WHEN 'VISA' THEN '01' WHEN 'MASTERCARD' THEN '02' WHEN 'AMERICAN EXPRESS' THEN '03' WHEN 'SOROCRED' THEN '04'\n"
    "            WHEN 'DINERS CLUB' THEN '05' WHEN 'ELO' THEN '06' WHEN 'HIPERCARD' THEN '07' WHEN 'AURA' THEN '08' WHEN 'CABAL' THEN '09'\n"
    "            WHEN 'ALELO' THEN '10' WHEN 'BANES CARD' THEN '11' WHEN 'CALCARD' THEN '12' WHEN 'CREDZ' THEN '13' WHEN 'DISCOVER' THEN '14'\n"
    "            WHEN 'GOODCARD' THEN '15' WHEN 'GREENCARD' THEN '16' WHEN 'HIPER' THEN '17' WHEN 'JCB' THEN '18' WHEN 'MAIS' THEN '19'\n"
    "            WHEN 'MAXVAN' THEN '20' WHEN 'POLICARD' THEN '21' WHEN 'REDECOMPRAS' THEN '22' WHEN 'SODEXO' THEN '23'\n"
    "            WHEN 'VALECARD' THEN '24' WHEN 'VEROCHEQUE' THEN '25' WHEN 'VR' THEN '26' WHEN 'TICKET' THEN '27' ELSE '99' END TBAND_YA06,\n"
    "       H.CODIGO_AUTORIZACAO CAUT_YA07,\n"
    "       '0.00' VTROCO_YA09,\n"
    "       CASE WHEN :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED ELSE NULL END CNPJ_YB02,\n"
    "       NULL idCadIntTran_YB02,\n"
    "       NF.ID_NOTA_FISCAL chave\n"
    "  FROM NOVRA_NFE.NOTA_FISCAL NF\n"
    "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA\n"
    "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    "  JOIN NOVRA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA AND EC.TIPO = 'CT'\n"
    "  JOIN NOVRA_FIN.CREDENCIADORA_CARTAO CC ON CC.ID_CREDENCIADORA_CARTAO = EC.TIPO_INTEGRACAO_API\n"
    "  JOIN NOVRA_VEN.HISTORICO_TRANSACAO_CARTAO H\n"
    "    ON H.ID_HISTORICO_TRANSACAO_CARTAO = (SELECT MAX(X.ID_HISTORICO_TRANSACAO_CARTAO) FROM NOVRA_VEN.HISTORICO_TRANSACAO_CARTAO X\n"
    "                                           WHERE X.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)\n"
    " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL";

// DUAL gives one row or none, so the WHERE alone decides whether the YB group exists: it takes an
// indicator of 1 and an intermediary's CNPJ. The caller binds an empty CNPJ as Null, which fails
// the test and leaves the group out.
const char *const kParteYB =
    "SELECT /*PRG#4215*/ CASE WHEN :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED ELSE NULL END CNPJ_YB02,\n"
    "       CASE WHEN :ENVIOU_B25C = '1' THEN :ID_PERFIL ELSE NULL END idCadIntTran_YB02, 1 chave\n"
    "  FROM DUAL\n"
    " WHERE :ENVIOU_B25C = '1' AND :CNPJ_INTERMED IS NOT NULL";

// The note's key, dates, model and company with its state's zone, which of its optional parts
// have rows to read (from the tenth column on), the server's clock, what its payment part asks
// of it (intermediary, the order category's profile, kind), and its emission form and contingency
// reason (with the key and the contingency moment: what "Envia" may write just before the text).
// Each flag is 1 when the tables its statement reads hold any row for the note (a wider test than
// the statement's own), so a part whose flag is 0 would give nothing and its statements are not run.
const char *const kChaveNFe =
    "SELECT /*PRG#4102*/ NF.CHAVE_ACESSO, E.UF, NF.DATA_EMISSAO, NF.DATA_SAIDA_ENTRADA, NF.DATA_CONTINGENCIA, NF.CODIGO_EMPRESA,\n"
    "       ES.ZONA_HORARIA, ES.FUSO_HORARIO, NVL(M.CODIGO, '55'),\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM NOVRA_NFE.NOTA_FISCAL_REFERENCIA R WHERE R.ID_NOTA_FISCAL = :n) THEN 1 ELSE 0 END REFERENCIAS,\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_SAIDA NS\n"
    "                           JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
    "                          WHERE NS.ID_NOTA_FISCAL = :n) THEN 1 ELSE 0 END COBRANCA,\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM NOVRA_NFE.NOTA_FISCAL_EXPORTACAO X WHERE X.ID_NOTA_FISCAL = :n) THEN 1 ELSE 0 END EXPORTACAO,\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_SAIDA NS JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    "                          WHERE NS.ID_NOTA_FISCAL = :n AND P.OBS_CONT IS NOT NULL)\n"
    "              OR EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_SAIDA NS JOIN NOVRA_VEN.CONTAINER CT ON CT.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    "                          WHERE NS.ID_NOTA_FISCAL = :n)\n"
    "              OR EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_ENTRADA NE WHERE NE.ID_NOTA_FISCAL = :n) THEN 1 ELSE 0 END OBSERVACOES,\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM NOVRA_NFE.AUTORIZACAO_XML A JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.CODIGO_EMPRESA = A.CODIGO_EMPRESA\n"
    "                          WHERE NF.ID_NOTA_FISCAL = :n) THEN 1 ELSE 0 END AUTORIZADOS,\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM NOVRA_NFE.ITEM_NOTA I JOIN NOVRA_NFE.ITEM_NOTA_DI D ON D.ID_ITEM_NOTA = I.ID_ITEM_NOTA\n"
    "                          WHERE I.ID_NOTA_FISCAL = :n)\n"
    "              OR EXISTS (SELECT 1 FROM NOVRA_NFE.ITEM_NOTA I JOIN NOVRA_NFE.ITEM_NOTA_EXPORTACAO X ON X.ID_ITEM_NOTA = I.ID_ITEM_NOTA\n"
    "                          WHERE I.ID_NOTA_FISCAL = :n)\n"
    "              OR EXISTS (SELECT 1 FROM NOVRA_NFE.ITEM_NOTA I JOIN NOVRA_NFE.ITEM_NOTA_EXPORT_INDIRETA X ON X.ID_ITEM_NOTA = I.ID_ITEM_NOTA\n"
    "                          WHERE I.ID_NOTA_FISCAL = :n) THEN 1 ELSE 0 END DETALHES_ITENS,\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM NOVRA_NFE.NOTA_FISCAL NF\n"
    "                           JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA\n"
    "                           JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    "                           JOIN NOVRA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA AND EC.TIPO = 'CT'\n"
    "                          WHERE NF.ID_NOTA_FISCAL = :n) THEN 1 ELSE 0 END CARTAO,\n"
    "       SYSDATE AGORA, NF.CNPJ_INTERMEDIADOR, C.IDENTIFICACAO_PERFIL, NF.TIPO_DOCUMENTO, NF.FORMA_EMISSAO, NF.JUSTIFICATIVA_CONTINGENCIA\n"
    "  FROM NOVRA_NFE.NOTA_FISCAL NF\n"
    "  LEFT JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA\n"
    "  LEFT JOIN NOVRA_MAT.ESTADO ES ON ES.UF = TRIM(E.UF)\n"
    "  LEFT JOIN NOVRA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD\n"
    "  LEFT JOIN NOVRA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = NF.CATEGORIA\n"
    " WHERE NF.ID_NOTA_FISCAL = :n";

}  // namespace

namespace {

// The key's read's flags of the optional parts: nothing "Envia" does to a note changes them, so a
// batch reads them for a part of its notes at once, and each note's key read leaves them out
// (Null, the columns kept in their places).
const QLatin1String kInicioPartes("       CASE WHEN EXISTS (SELECT 1 FROM NOVRA_NFE.NOTA_FISCAL_REFERENCIA"), kFimPartes("       SYSDATE AGORA,");

// Cuts the seven flag columns out of kChaveNFe, from the first EXISTS up to the clock, with the
// comma that ends them. Both derived statements start from this one cut: one puts Nulls in its
// place, the other runs it for many notes, so a changed flag reaches both.
QString partesDaChave()
{
    const QString chave = QString::fromLatin1(kChaveNFe);
    const qsizetype de = chave.indexOf(kInicioPartes), ate = chave.indexOf(kFimPartes);
    // The second test also covers an end marker that is not found, since -1 is below any valid
    // start. Without the throw, a changed statement would be cut at the wrong place and fail
    // later, far from the cause.
    if (de < 0 || ate < de)
        throw std::logic_error("the NF-e key statement has changed its shape");
    return chave.mid(de, ate - de);
}

// The seven Nulls stand in the places of the seven flags, because the key's columns are read by
// number as well as by name. A flag added to kChaveNFe needs a Null here and one more use of
// tem(). Once the flags are gone, the bind :n is left in a single place, which chavesLoteNFe
// counts on.
const QString &chaveSemPartesNFe()
{
    static const QString sql = [] {
        QString s = QString::fromLatin1(kChaveNFe);
        s.replace(partesDaChave(), QLatin1String("       NULL REFERENCIAS, NULL COBRANCA, NULL EXPORTACAO, NULL OBSERVACOES, NULL AUTORIZADOS,\n"
                                                 "       NULL DETALHES_ITENS, NULL CARTAO,\n"));
        return s;
    }();
    return sql;
}

// The flags come out in columns 1 to 7 behind CHAVE, in the same order as columns 9 to 15 of the
// full key read. That is why tem() in gerarTX2NFe adds 1 to the group for a batch and 9 for a note
// read alone.
const QString &partesLoteNFe()
{
    static const QString sql = [] {
        QString partes = partesDaChave().trimmed();
        partes.chop(1);  // the comma before the clock
        // The bind becomes a reference to the outer row, so each EXISTS is asked per note. The
        // outer table is called N0 because some subqueries have an NF of their own; under that
        // name the condition would compare the inner row with itself and hold for any note.
        partes.replace(QLatin1String(":n"), QLatin1String("N0.ID_NOTA_FISCAL"));
        return QLatin1String("SELECT /*PRG#4102*/ N0.ID_NOTA_FISCAL CHAVE,\n       ") + partes +
               QLatin1String("\n  FROM NOVRA_NFE.NOTA_FISCAL N0\n WHERE N0.ID_NOTA_FISCAL IN (:LOTE)");
    }();
    return sql;
}

// The key read without the flags for a batch's notes ("(:LOTE)"), the note's key first.
const QString &chavesLoteNFe()
{
    static const QString sql = [] {
        QString s = chaveSemPartesNFe();
        // NOTA_LOTE goes in front and the other columns keep their order. gerarTX2NFe uses the
        // same column numbers, such as 5 for the company, whether the key came from the batch or
        // from the note's own read, so this order must not drift from kChaveNFe.
        troca(s, QLatin1StringView("SELECT /*PRG#4102*/ NF.CHAVE_ACESSO,"), QLatin1StringView("SELECT /*PRG#4102*/ NF.ID_NOTA_FISCAL NOTA_LOTE, NF.CHAVE_ACESSO,"));
        // This step has to come before the next one, which looks for the text it leaves, an equals
        // sign followed by (:LOTE), and makes it an IN.
        troca(s, QLatin1StringView(":n"), QLatin1StringView("(:LOTE)"));  // the note's one bind
        troca(s, QLatin1StringView(" WHERE NF.ID_NOTA_FISCAL = (:LOTE)"), QLatin1StringView(" WHERE NF.ID_NOTA_FISCAL IN (:LOTE)"));
        return s;
    }();
    return sql;
}

// The ordinary payment parts of a batch's notes ("(:LOTE)") with the binds of one note: the
// note's key first, then the same columns, and each note's own rows in the order of their ids.
const QString &pagamentosLoteNFe()
{
    static const QString sql = [] {
        QString s = QString::fromLatin1(kParteNFe);
        troca(s, QLatin1StringView("SELECT /*PRG#4215*/ PG.FORMA_PGTO_SEFAZ"), QLatin1StringView("SELECT /*PRG#4215*/ NF.ID_NOTA_FISCAL NOTA_LOTE, PG.FORMA_PGTO_SEFAZ"));
        // The payment's id goes behind chave as the eighth column. It serves the ordering alone,
        // and the writing range leaves it out together with chave, so it needs no tag name.
        troca(s, QLatin1StringView("       NF.ID_NOTA_FISCAL chave\n"), QLatin1StringView("       NF.ID_NOTA_FISCAL chave, PG.ID_NOTA_FISCAL_PAGAMENTO ORDEM_LOTE\n"));
        troca(s, QLatin1StringView("SELECT T.TPAG,"), QLatin1StringView("SELECT T.ID_NOTA_FISCAL, T.TPAG,"));
        troca(s, QLatin1StringView(", T.ID_NOTA_FISCAL\n"), QLatin1StringView(", T.ID_NOTA_FISCAL, 0\n"));
        // The note is tested in both halves of the UNION, hence the 2: the half with the note's
        // own payment rows and the half that makes one part from its total.
        troca(s, QLatin1StringView("NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"), QLatin1StringView("NF.ID_NOTA_FISCAL IN (:LOTE)"), 2);
        // The order is given by position because it applies to the whole UNION: 1 is the note and
        // 8 the payment's id. The second half puts 0 there, which is enough since it gives at most
        // one row per note.
        return s + QLatin1String("\n ORDER BY 1, 8");
    }();
    return sql;
}

}  // namespace

// Gives the whole key statement, flags included, with its single bind :n, and not the flags alone.
QString edoc_sql::partesNFe()
{
    return QString::fromLatin1(kChaveNFe);
}

QString edoc_sql::chaveSemPartesNFe()
{
    // The leading :: picks the helper of the unnamed namespace above. Without it the name would be
    // found in edoc_sql first, and the function would call itself without end; the three accessors
    // that follow need it for the same reason.
    return ::chaveSemPartesNFe();
}

QString edoc_sql::partesLoteNFe()
{
    return ::partesLoteNFe();
}

QString edoc_sql::chavesLoteNFe() { return ::chavesLoteNFe(); }

QString edoc_sql::pagamentosLoteNFe() { return ::pagamentosLoteNFe(); }

// The comparison is exact, so the type must be given in capitals as in the table. An unknown type
// gives an empty string instead of an error, and the caller has to test for it before running the
// statement.
QString edoc_sql::referenciasNFe(const QString &tipo)
{
    for (const Referencia &r : kReferencias)
        if (tipo == QLatin1String(r.tipo))
            return sqlReferencia(r);
    return QString();
}

QString edoc_sql::observacoesContribuinteNFe()
{
    return QString::fromLatin1(kObsCont);
}

QString edoc_sql::cabecalhoNFe()
{
    return QString::fromLatin1(kTagsNFe);
}

QString edoc_sql::cabecalhosLoteNFe()
{
    return cabecalhoLoteNFe();
}

QString edoc_sql::itensNFe()
{
    return QString::fromLatin1(kTagsNFeItem);
}

// What a part of a batch reads together at its first note: nothing "Envia" does to a note before
// its text changes these but its emission form (its key's read), which the form's own step writes
// (`escritas`: those notes' keys are read again). The payment parts go with the binds of the first
// note that asks them; a note whose binds differ reads its own.
struct edoc_sql::LeiturasParteNFe {
    // The same notes as `chaves`, kept as a set for the membership test made each time a step asks
    // for its part.
    QSet<int> notas;
    // The notes in batch order, kept because the payment read happens later than the others and
    // must cover the same notes.
    std::vector<int> chaves;
    // The places are fixed: parteTX2 asks for the four statements in this order, and the accessors
    // below index 0 to 3 without checking. A read inserted in the middle would move them, so a new
    // one belongs at the end.
    std::vector<LeituraLote> lidas;  // keys, optional parts' flags, items, e-mails
    const LeituraLote &chavesNotas() const { return lidas[0]; }
    const LeituraLote &partes() const { return lidas[1]; }
    const LeituraLote &itens() const { return lidas[2]; }
    const LeituraLote &emails() const { return lidas[3]; }
    // The keys' read's clock goes on by the time since: a note's own read would have read it then.
    QElapsedTimer desde;
    QSet<int> escritas;
    std::unique_ptr<const LeituraLote> pagamentos;
    Leitura::Parametros bindsPagamentos;
};

// --- The field writer ----------------------------------------------------------------------

void TF_eDoc::adicionarTagsTX2(QStringList &lista, TDataSet *query)
{
    // Leaves out the last column, which by convention is a key or a constant and not a tag; a
    // query without such a column would lose its last tag. It writes the current row and does not
    // move the cursor, so a caller with several rows has to walk them itself, as grupos does.
    const int ultima = query->FieldCount() - 1;
    for (int i = 0; i < ultima; ++i) {
        TField *f = query->Fields(i);
        // A Null writes no line at all, not an empty one. The queries lean on this: they give the
        // same value under several tag names and make the ones that do not apply Null.
        if (f->IsNull())
            continue;
        lista << edoc_sql::linhaTX2(f->FieldName(), f->AsString());
    }
}

// --- Small lookups ---------------------------------------------------------------------------

QString TF_eDoc::letraAmbiente() const
{
    // The environment comes from the label on the form, so its caption is more than decoration:
    // the first letter, trimmed and in capitals, is what the vigency lookup is given. A caption of
    // " homologação " gives H, and a blank one counts as P.
    const QString rotulo = lblAmbiente->Caption().trimmed();
    return rotulo.isEmpty() ? QStringLiteral("P") : rotulo.left(1).toUpper();
}

// The answer depends on all five arguments, so all five are in the cache's key; note 2020.006,
// model 55, company 1, version 1.10 and environment P make 2020.006|55|1|1.1|P.
QDateTime TF_eDoc::dataVigenciaNotaTecnica(const QString &codigo, const QString &modelo, double empresa, double versao, const QString &ambiente)
{
    // A batch asks the same few dates for every note; they change on a calendar, not by the minute.
    const QString chave = QStringLiteral("%1|%2|%3|%4|%5").arg(codigo, modelo).arg(empresa).arg(versao).arg(ambiente);
    const auto achada = m_vigencias.constFind(chave);
    // The age counts from the read and not from the last use, so a date in constant demand is
    // still read again after 60 seconds. That bounds how long a changed date can go unnoticed
    // during a long batch.
    if (achada != m_vigencias.constEnd() && achada->second.isValid() && achada->second.elapsed() < 60000)
        return achada->first;
    const QDateTime data = lerVigenciaNotaTecnica(codigo, modelo, empresa, versao, ambiente);
    QElapsedTimer lida;
    lida.start();
    m_vigencias.insert(chave, qMakePair(data, lida));
    return data;
}

// Asks the database function without the cache. The caller always gets a valid date: a Null comes
// back as the zero date, which any comparison with the present treats as long past, so code that
// tests for "in force" must rule it out, as the two tests in use here do.
QDateTime TF_eDoc::lerVigenciaNotaTecnica(const QString &codigo, const QString &modelo, double empresa, double versao, const QString &ambiente)
{
    auto q = abre(this,
                  QStringLiteral("SELECT novra_pdv.datavigencianotatecnica(:CODTECNICO, :EMPRESA, :MODELO_DOCUMENTO, :VERSAO, :AMBIENTE) AS DATA_VIGENCIA "
                                 "FROM DUAL"),
                  {{QStringLiteral("CODTECNICO"), codigo},
                   {QStringLiteral("EMPRESA"), empresa},
                   {QStringLiteral("MODELO_DOCUMENTO"), modelo},
                   {QStringLiteral("VERSAO"), versao},
                   {QStringLiteral("AMBIENTE"), ambiente}});
    // A null date reads as the zero date (30/12/1899), which never counts as in force.
    return q->Fields(0)->IsNull() ? sys::daysToDateTime(0) : q->Fields(0)->AsDateTime();
}

// Asks for the server's clock at each call. Code that tests several notes should ask once and use
// the other overload, so that its tests share one moment and cannot disagree around a change of
// vigency.
bool TF_eDoc::notaTecnicaVigente(const QDateTime &vigencia) { return notaTecnicaVigente(vigencia, DataHoraServidor()); }

bool TF_eDoc::notaTecnicaVigente(const QDateTime &vigencia, const QDateTime &agora)
{
    static const QDateTime corte(QDate(2021, 1, 1), QTime(0, 0));
    // The start is strict and the end is not: a vigency equal to the cutoff does not count, one
    // equal to the present does. The zero date of a Null fails the first test. The test inside
    // gerarTX2NFe differs, since it asks just for a date after the zero date; a vigency between
    // the two counts there and not here.
    return vigencia > corte && vigencia <= agora;
}

void TF_eDoc::validarSerieEmitentePessoaFisica(int serie, bool pessoa_fisica)
{
    // Both ends are allowed: 920 and 969 pass, 919 and 970 are refused. Any other kind of issuer
    // is not checked.
    if (pessoa_fisica && (serie < 920 || serie > 969))
        throw Exception(QStringLiteral("Atenção! Série ") + QString::number(serie) +
                        QStringLiteral(" não permitida para emitente Pessoa Física. Para este tipo de emitente utilize série entre 920 e 969"));
}

void TF_eDoc::validarCategoriaNotaEntrada(int tpNF, int id_nota)
{
    // Type 0 is an entry note; any other type leaves here without a query or a log line.
    if (tpNF != 0)
        return;
    exibirLog(QStringLiteral("Validando Categoria da Nota de Entrada"), clr::clBlack);
    // The query looks for the offending case, so an empty result means the note passes. A row
    // comes back when the note's origin is ES or Null and its category neither updates stock on
    // entry nor names a movement type for cancellation.
    auto q = abre(this,
                  QStringLiteral("SELECT /*PRG#4102*/ C.SEQUENCIAL_CATEGORIA_ENTRADA, C.DESCRICAO\n"
                                 "  FROM NOVRA_MAT.NOTA_ENTRADA NE\n"
                                 "  JOIN NOVRA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA\n"
                                 "  JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL\n"
                                 " WHERE NE.ID_NOTA_FISCAL = :id_nota AND NVL(NF.ORIGEM, 'ES') = 'ES'\n"
                                 "   AND C.ATUALIZA_ESTOQUE_ENTRADA = 'N' AND C.TIPO_MOVIMENTACAO_CANCELAMENTO IS NULL"),
                  {{QStringLiteral("id_nota"), id_nota}});
    if (!q->IsEmpty())
        throw Exception(QStringLiteral("Atenção! Operação não permitida! É necessário parametrizar o Tipo de Movimentação de Estorno(Saída) na Categoria da Nota!") +
                        QStringLiteral("\rCategoria de Entrada: ") + q->Fields(0)->AsString() + QLatin1Char('-') + q->Fields(1)->AsString());
    exibirLog(QStringLiteral("Categoria da Nota de Entrada Validada!!"), clr::clBlack);
}

// --- The responsible technician's hash -------------------------------------------------------

QString TF_eDoc::hashCSRT(const QString &csrt, const QString &chave)
{
    // The order matters: the code comes first, then the access key, with nothing between them. The
    // digest is encoded from its 20 raw bytes and not from their hexadecimal text, which gives 28
    // characters of Base64.
    return QString::fromLatin1(QCryptographicHash::hash((csrt + chave).toLatin1(), QCryptographicHash::Sha1).toBase64());
}

// An empty result means "send no hash". gerarTX2NFe binds it as Null, and the header query then
// gives both the hash and the identifier of the code as Null, so the two lines appear or vanish
// together.
QString TF_eDoc::hashCSRTNota(int codigo_empresa, const QString &chave)
{
    if (Q_Parametros->IsEmpty() || Q_Parametros->FieldByName(QStringLiteral("ENVIA_HASH_RESP_TECNICO"))->AsInteger() != 1)
        return QString();
    // The code is the company's secret: read from the installation's settings, never from the
    // database nor written to the log.
    const QString csrt = sys::setting(QStringLiteral("edoc/csrt_%1").arg(codigo_empresa)).toString().trimmed();
    if (csrt.isEmpty()) {
        // Said once per batch, not once per document.
        if (!m_csrtAusenteAvisado.contains(codigo_empresa)) {
            m_csrtAusenteAvisado.insert(codigo_empresa);
            exibirLog(QStringLiteral("Atenção! Código de segurança do responsável técnico (CSRT) não configurado para a empresa %1: "
                                     "idCSRT e hashCSRT não serão enviados.")
                          .arg(codigo_empresa),
                      clr::clRed);
        }
        return QString();
    }
    return hashCSRT(csrt, chave);
}

// --- The time zone of a state ----------------------------------------------------------------

namespace {

// The offset at `momento` of a state's zone (ZONA_HORARIA), else its fixed offset (FUSO_HORARIO),
// else Brasília's.
QString fusoDoEstado(const QString &zonaHoraria, const QString &fusoFixo, const QDateTime &momento)
{
    // The zone is preferred because it knows which offset applied on the given day, summer time
    // included. A blank name or one the system does not know falls to the fixed text, which is
    // handed on as stored, and a blank fixed text falls to -03:00.
    const QByteArray zona = zonaHoraria.trimmed().toUtf8();
    if (!zona.isEmpty() && QTimeZone::isTimeZoneIdAvailable(zona)) {
        const QTimeZone tz(zona);
        // The date and time are read as wall-clock time in the state's zone, whatever zone
        // `momento` carries. Converting it instead would move the hour and could pick the wrong
        // offset near a change of summer time.
        const int segundos = tz.offsetFromUtc(QDateTime(momento.date(), momento.time(), tz));
        // The sign is taken off before dividing and written back from `segundos`, so the hour and
        // the minute are both positive. An offset of -12600 seconds is 210 minutes, which gives 3
        // and 30 and so -03:30.
        const int minutos = std::abs(segundos) / 60;
        return QStringLiteral("%1%2:%3")
            .arg(segundos < 0 ? QLatin1Char('-') : QLatin1Char('+'))
            .arg(minutos / 60, 2, 10, QLatin1Char('0'))
            .arg(minutos % 60, 2, 10, QLatin1Char('0'));
    }
    const QString fixo = fusoFixo.trimmed();
    return fixo.isEmpty() ? QStringLiteral("-03:00") : fixo;
}

}  // namespace

QString TF_eDoc::fusoHorario(const QString &uf, const QDateTime &momento)
{
    auto q = abre(this, QStringLiteral("SELECT ZONA_HORARIA, FUSO_HORARIO FROM NOVRA_MAT.ESTADO WHERE UF = :uf"), {{QStringLiteral("uf"), uf}});
    // A state that is not in the table is treated like one with both columns blank, so the result
    // is -03:00 and never empty.
    return q->IsEmpty() ? fusoDoEstado(QString(), QString(), momento) : fusoDoEstado(q->Fields(0)->AsString(), q->Fields(1)->AsString(), momento);
}

// --- One note --------------------------------------------------------------------------------

void TF_eDoc::gerarTX2NFe(TNFe &rNFe)
{
    // The list is emptied first, so building the same note twice does not double its text.
    rNFe.NFe.clear();
    rNFe.NFe << QStringLiteral("INCLUIR");
    // The note's key, dates, model and company with its state's zone, its optional parts and the
    // server's clock, in one read: a note of a batch's part of more than one note has them from
    // the part's reads, unless the form's own step wrote its emission form since (read again).
    edoc_sql::LeiturasParteNFe *const parte = parteTX2(rNFe.id_nota);
    const edoc_sql::LeituraLote *const partes = parte ? &parte->partes() : nullptr;
    const bool chaveDaParte = parte && !parte->escritas.contains(rNFe.id_nota);
    std::unique_ptr<const edoc_sql::Leitura> chavePropria;
    // The key has three sources: the batch's read, an own read without flags when the form wrote
    // to this note after that read, and the full statement for a note outside a batch. In the
    // second case the flags are Null, so tem() must go on taking them from the batch.
    if (!chaveDaParte)
        chavePropria = std::make_unique<const edoc_sql::Leitura>(parte ? ::chaveSemPartesNFe() : QString::fromLatin1(kChaveNFe),
                                                                 edoc_sql::Leitura::Parametros{{QStringLiteral("n"), rNFe.id_nota}});
    // Row -1 stands for a note that was not found and makes `chave` empty. From here on, that case
    // takes defaults: company 0, model 55, the offset -03:00 and the server's clock asked
    // separately.
    const edoc_sql::LinhaLida chave = chaveDaParte ? edoc_sql::LinhaLida(parte->chavesNotas(), rNFe.id_nota)
                                                   : edoc_sql::LinhaLida(*chavePropria, chavePropria->vazia() ? -1 : 0);
    const bool semChave = chave.vazia();
    const int empresa = semChave || chave.nulo(5) ? 0 : int(chave.valor(5).toDouble());
    // The parameters are opened again only when they are closed, empty or of another company, so a
    // run of notes of one company opens them once. This has to come before the hash, the transport
    // option and the issuer's kind, which are read from these two datasets.
    if (!Q_Parametros->Active() || Q_Parametros->IsEmpty() || Q_Parametros->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger() != empresa ||
        !Q_ParametrosVendas->Active())
        reabreParametros(empresa);
    const QString chaveNota = semChave ? QString() : chave.texto(0).trimmed();
    // Each date-time carries the offset of the company's state at that moment.
    auto fuso = [&](int campo) {
        // The numbers are the columns of kChaveNFe: 6 and 7 hold the state's zone and fixed
        // offset, and the callers pass 2, 3 or 4 for emission, exit or entry, and contingency. One
        // note can therefore carry two offsets if summer time changed between two of its moments.
        return semChave || chave.nulo(campo) ? QStringLiteral("-03:00") : fusoDoEstado(chave.texto(6), chave.texto(7), chave.dataHora(campo));
    };

    // The technical notes in force for the note's company, model and environment.
    const QString ambiente = letraAmbiente();
    const QString modelo = semChave ? QStringLiteral("55") : chave.texto(8);
    // For a note of a batch the clock is the one read with the part, moved on by the time since: a
    // read at 10:00:00 used 90 seconds later gives 10:01:30. This spares a query per note and
    // still lets a vigency begin in the middle of a batch.
    const QDateTime agora = semChave       ? DataHoraServidor()
                            : chaveDaParte ? chave.dataHora(chave.lugar("AGORA")).addMSecs(parte->desde.elapsed())
                                           : chave.dataHora(chave.lugar("AGORA"));
    auto vigente = [&](const char *codigo, double versao) {
        const QDateTime d = dataVigenciaNotaTecnica(QString::fromLatin1(codigo), modelo, empresa, versao, ambiente);
        return d > sys::daysToDateTime(0) && d <= agora ? 1 : 0;
    };
    // A text bound empty is a Null, as the dataset binds it.
    auto texto = [](const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    // FindField comes before FieldByName because the column may be missing from the dataset. A
    // closed or empty dataset or a missing column gives 0, which the header query takes as leave
    // to write the vehicle's plate, state and registration.
    const int naoEnviaTransporte = Q_ParametrosVendas->Active() && !Q_ParametrosVendas->IsEmpty() &&
                                           Q_ParametrosVendas->FindField(QStringLiteral("NAO_ENVIAR_TRANSP_OP_INTERMUN"))
                                       ? Q_ParametrosVendas->FieldByName(QStringLiteral("NAO_ENVIAR_TRANSP_OP_INTERMUN"))->AsInteger()
                                       : 0;
    // The hash is made over the access key, so it is skipped unless the key has exactly 44
    // characters; a Null is bound instead and the technician's code and hash stay out of the
    // header.
    const QVariant hashNota = texto(chaveNota.size() == 44 ? hashCSRTNota(empresa, chaveNota) : QString());
    // mesmosBindsCabecalho compares these binds by position, so their order has to be the same for
    // each note. id_nota is left out on purpose: it is put in front for the single read, and the
    // batch statement has its own list of notes.
    const edoc_sql::Leitura::Parametros binds{{QStringLiteral("impressora_edoc"), texto(impressoraSelecionadaEDoc())},
                                              {QStringLiteral("fuso_emissao"), fuso(2)},
                                              {QStringLiteral("fuso_saida"), fuso(3)},
                                              {QStringLiteral("fuso_contingencia"), fuso(4)},
                                              {QStringLiteral("NAO_ENVIA_TRANSP"), naoEnviaTransporte},
                                              {QStringLiteral("NT2020006_110"), vigente("2020.006", 1.10)},
                                              {QStringLiteral("NT2020006_100"), vigente("2020.006", 1.00)},
                                              {QStringLiteral("NT2020005_120"), vigente("2020.005", 1.20)},
                                              {QStringLiteral("hashCSRT"), hashNota}};
    // The header read straight from the connection, its lines those of the field writer: the
    // batch's row of the note when it still stands for it, else the note's own read.
    std::unique_ptr<const edoc_sql::Leitura> sozinha;
    // The shared pointer keeps the read alive for the rest of this method, since `q` below is a
    // plain reference into it. A null result means that the batch's row cannot stand for this
    // note.
    const std::shared_ptr<const edoc_sql::LeituraLote> lote = semChave ? nullptr : cabecalhosLoteNFe(rNFe.id_nota, binds, chave);
    std::vector<int> linhasCabecalho;
    int de = 0, ate = 0;
    if (lote) {
        linhasCabecalho = lote->linhas(rNFe.id_nota);
        // Column 0 is the batch's key and the columns from id_nota on are the ones kept for
        // comparison, so the lines come from what lies between. In the note's own read below, the
        // range is 0 up to the last column.
        de = 1;
        ate = lote->leitura().exige(QStringLiteral("id_nota"));
    } else {
        edoc_sql::Leitura::Parametros proprios = binds;
        proprios.prepend({QStringLiteral("id_nota"), rNFe.id_nota});
        sozinha = std::make_unique<const edoc_sql::Leitura>(QString::fromLatin1(kTagsNFe), proprios);
        for (int linha = 0; linha < sozinha->linhas(); ++linha)
            linhasCabecalho.push_back(linha);
        ate = sozinha->colunas() - 1;
    }
    const edoc_sql::Leitura &q = lote ? lote->leitura() : *sozinha;
    // The access key follows a prefix of three characters in ID_A03, so a value with nothing after
    // the prefix counts as no key. The empty test comes first and also catches a note the view
    // does not show; the front() calls here and below would be undefined without it.
    if (linhasCabecalho.empty() || q.texto(linhasCabecalho.front(), QStringLiteral("ID_A03")).mid(3).trimmed().isEmpty())
        throw Exception(QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
    // Takes the 44 characters after the prefix: a value of 47 characters gives the whole key and
    // anything longer is cut.
    rNFe.chave_acesso = q.texto(linhasCabecalho.front(), QStringLiteral("ID_A03")).mid(3, 44);
    const bool pessoaFisica = !Q_ParametrosVendas->IsEmpty() && Q_ParametrosVendas->FieldByName(QStringLiteral("TIPO_PESSOA"))->AsString() == QLatin1String("F");
    // Most notes have none of the optional parts: the key's read says which to look for.
    const std::vector<int> &partesNota = partes ? partes->linhas(rNFe.id_nota) : std::vector<int>();
    // The groups are 0 references, 1 billing, 2 export, 3 observations, 4 authorised to the XML, 5
    // item details and 6 card. In doubt the answer is yes: without a key, or without a row for the
    // note in the batch's flags, the part's own queries are run and decide. A wrong yes costs a
    // query; a wrong no would drop a part from the text.
    auto tem = [&](int grupo) {
        if (semChave)
            return true;
        if (!partes)
            return chave.inteiro(9 + grupo) != 0;
        return partesNota.empty() || partes->leitura().inteiro(partesNota.front(), 1 + grupo) != 0;
    };
    const int tpNF = q.exige(QStringLiteral("tpNF_B11")), serie = q.exige(QStringLiteral("serie_B07")), hash = q.lugar("hashCSRT_ZD09");
    for (const int linha : linhasCabecalho) {
        // Both checks throw, and they run before the row's lines are added. The note's text is
        // stored only at the very end, so a refused note leaves no stored copy from this run.
        validarCategoriaNotaEntrada(q.inteiro(linha, tpNF), rNFe.id_nota);
        validarSerieEmitentePessoaFisica(q.inteiro(linha, serie), pessoaFisica);
        if (lote && !q.nulo(linha, hash)) {
            // The batch was read with another note's hash: this note's own goes in its place.
            q.tags(rNFe.NFe, linha, de, hash);
            rNFe.NFe << edoc_sql::linhaTX2(q.nome(hash), hashNota.toString());
            // The row is written in two pieces around the hash: the columns before it, this note's
            // own line, then from hash + 1 on. A Null in that column means that the query's
            // conditions kept the hash out for this note, and then the plain range in the other
            // branch is right.
            q.tags(rNFe.NFe, linha, hash + 1, ate);
        } else {
            q.tags(rNFe.NFe, linha, de, ate);
        }
        if (tem(0))
            gerarTX2ReferenciasNFe(rNFe.NFe, rNFe.id_nota);
        if (tem(1))
            gerarTX2CobrancaNFe(rNFe.NFe, rNFe.id_nota);
        if (tem(2))
            gerarTX2ExportacaoNFe(rNFe.NFe, rNFe.id_nota);
        if (tem(3))
            gerarTX2ObsContNFe(rNFe.NFe, rNFe.id_nota);
        if (tem(4))
            gerarTX2AutorizacaoXMLNFe(rNFe.NFe, rNFe.id_nota);
    }
    gerarTX2ItensNFe(rNFe.NFe, rNFe.id_nota, tem(5));
    // This must run after the header is in the list: it reads the intermediary indicator from the
    // header's line and may remove that line. It is given the clock and the key already read, so
    // the whole note is judged at one moment.
    gerarTX2PagamentoNFe(rNFe.NFe, rNFe.id_nota, tem(6), agora, &chave);
    incluirEmailNFe(rNFe, parte ? &parte->emails() : nullptr);
    rNFe.NFe << QStringLiteral("SALVAR");
    // The copy is taken after SALVAR, so it holds the complete note. In a batch it is only queued
    // here.
    gravarTX2Nota(rNFe.id_nota, rNFe.NFe);
}

// With `detalhes` false both sets stay empty, and no query about declarations or exports is run
// for any item. The parts of an item have to be written between its INCLUIRITEM and SALVARITEM.
void TF_eDoc::gerarTX2ItensNFe(QStringList &lista, int id_nota, bool detalhes)
{
    // The items with an import declaration ("D") or export data ("E"), asked once for the note
    // instead of once per item.
    QSet<int> comDI, comExportacao;
    if (detalhes) {
        auto di = abre(this, QStringLiteral("SELECT 'D', D.ID_ITEM_NOTA FROM NOVRA_NFE.ITEM_NOTA_DI D JOIN NOVRA_NFE.ITEM_NOTA I ON I.ID_ITEM_NOTA = D.ID_ITEM_NOTA "
                                            "WHERE I.ID_NOTA_FISCAL = :n "
                                            "UNION SELECT 'E', X.ID_ITEM_NOTA FROM NOVRA_NFE.ITEM_NOTA_EXPORTACAO X "
                                            "JOIN NOVRA_NFE.ITEM_NOTA I ON I.ID_ITEM_NOTA = X.ID_ITEM_NOTA WHERE I.ID_NOTA_FISCAL = :n "
                                            "UNION SELECT 'E', X.ID_ITEM_NOTA FROM NOVRA_NFE.ITEM_NOTA_EXPORT_INDIRETA X "
                                            "JOIN NOVRA_NFE.ITEM_NOTA I ON I.ID_ITEM_NOTA = X.ID_ITEM_NOTA WHERE I.ID_NOTA_FISCAL = :n"),
                       {{QStringLiteral("n"), id_nota}});
        // Kind D fills one set and E the other. E comes from two tables, direct and indirect
        // export, so an item found in either has both methods called for it, and each of them
        // looks in its own table.
        for (; !di->Eof(); di->Next())
            (di->Fields(0)->AsString() == QLatin1String("D") ? comDI : comExportacao).insert(di->Fields(1)->AsInteger());
    }
    // The items read straight from the connection (with the batch's other notes when the note is
    // one of a batch's): the lines are those of the field writer, the note's key left out.
    const edoc_sql::LeiturasParteNFe *parte = parteTX2(id_nota);
    // Outside a batch the same statement is run with a list of one note, so the code below is the
    // same in both cases. `proprios` has to live to the end of the method, because `lote` and `q`
    // refer into it.
    std::unique_ptr<const edoc_sql::LeituraLote> proprios;
    if (!parte)
        proprios = std::make_unique<const edoc_sql::LeituraLote>(QString::fromLatin1(kTagsNFeItem), std::vector<int>{id_nota});
    const edoc_sql::LeituraLote &lote = parte ? parte->itens() : *proprios;
    const edoc_sql::Leitura &q = lote.leitura();
    const int item = q.exige(QStringLiteral("id_item_nota"));
    const std::vector<int> &linhas = lote.linhas(id_nota);
    // Forty lines per item is a guess that saves the list from growing step by step. It is not a
    // limit; an item with more lines is still written whole.
    lista.reserve(lista.size() + int(linhas.size()) * 40);
    for (const int i : linhas) {
        lista << QStringLiteral("INCLUIRITEM");
        // The first column is the note's key and the last the item's id; neither is a tag. The id
        // is read separately just below to look the item up in the two sets.
        q.tags(lista, i, 1, q.colunas() - 1);
        const int id = q.inteiro(i, item);
        if (comDI.contains(id))
            gerarTX2DINFe(lista, id);
        if (comExportacao.contains(id)) {
            gerarTX2ExportacaoItemNFe(lista, id);
            gerarTX2ExportacaoIndiretaNFe(lista, id);
        }
        lista << QStringLiteral("SALVARITEM");
    }
}

namespace {

// The technician's hash is the note's own (its key's): a batch's header row is written with it, so
// two notes' binds agree when only their hashes differ, both present or both absent.
bool mesmosBindsCabecalho(const edoc_sql::Leitura::Parametros &lidos, const edoc_sql::Leitura::Parametros &da_nota)
{
    // A different count or a different name at some place already means that the binds were not
    // built alike, and the batch's read is not used. The loop therefore compares by position and
    // does not search by name.
    if (lidos.size() != da_nota.size())
        return false;
    for (int i = 0; i < lidos.size(); ++i) {
        if (lidos.at(i).first != da_nota.at(i).first)
            return false;
        // For the hash it matters only whether it is there, since the value is replaced when the
        // row is written. Presence cannot be repaired later: a read made with a Null hash also has
        // a Null identifier of the code, and a note with a hash would lose that line. The other
        // binds must be equal in value.
        if (lidos.at(i).first == QLatin1String("hashCSRT") ? lidos.at(i).second.isNull() != da_nota.at(i).second.isNull()
                                                           : lidos.at(i).second != da_nota.at(i).second)
            return false;
    }
    return true;
}

}  // namespace

// The asked note is always first in the result, even when it is in no batch, and a result of size
// one tells the callers to read the note alone. In a batch of 10, 11, 12 and 13, note 12 gives 12
// and 13: notes already passed are not read again.
std::vector<int> TF_eDoc::parteLoteTX2(int id_nota) const
{
    // The batch's notes from this one on, up to a part's size; a note of no batch alone.
    std::vector<int> notas{id_nota};
    const auto onde = std::find(m_notasLoteTX2.begin(), m_notasLoteTX2.end(), id_nota);
    // A note listed twice in the batch is taken once, so the statement's list has no repeats. The
    // search is linear, but `notas` never grows beyond kLote.
    if (m_loteTX2 && onde != m_notasLoteTX2.end())
        for (auto n = onde + 1; n != m_notasLoteTX2.end() && notas.size() < size_t(edoc_sql::LeituraLote::kLote); ++n)
            if (std::find(notas.begin(), notas.end(), *n) == notas.end())
                notas.push_back(*n);
    return notas;
}

std::shared_ptr<const edoc_sql::LeituraLote> TF_eDoc::cabecalhosLoteNFe(int id_nota, const edoc_sql::Leitura::Parametros &binds,
                                                                        const edoc_sql::LinhaLida &chave)
{
    // The cached headers serve as long as the asked note is among those read. The first note
    // outside them starts a new read from itself on, which takes the old one's place.
    if (!m_cabecalhosLoteTX2 || !m_notasCabecalhosLoteTX2.contains(id_nota)) {
        // A part's headers are read at a note of normal emission: in contingency "Envia" sets
        // each later note's form as it comes to it, and those would read alone again.
        const int forma = chave.lugar("FORMA_EMISSAO");
        if (!chave.nulo(forma) && chave.inteiro(forma) != 1)
            return nullptr;
        const std::vector<int> notas = parteLoteTX2(id_nota);
        if (notas.size() == 1)
            return nullptr;
        m_cabecalhosLoteTX2 = std::make_shared<const edoc_sql::LeituraLote>(cabecalhoLoteNFe(), notas, binds);
        // These are the binds of the note that caused the read. A later note with other binds, for
        // instance another offset, is refused below and reads its own header, while the cache
        // stays for the notes that do match.
        m_bindsCabecalhosLoteTX2 = binds;
        m_notasCabecalhosLoteTX2 = QSet<int>(notas.begin(), notas.end());
    }
    // The batch's row stands for the note while the header's binds are the note's and what the
    // note's own steps write (its form, contingency reason and moment, key) is as that read found it.
    if (!mesmosBindsCabecalho(m_bindsCabecalhosLoteTX2, binds))
        return nullptr;
    const edoc_sql::Leitura &l = m_cabecalhosLoteTX2->leitura();
    const std::vector<int> &linhas = m_cabecalhosLoteTX2->linhas(id_nota);
    // No row for the note means that the view did not show it when the batch was read. The note's
    // own read then has the last word, and the caller raises the error if that too is empty.
    if (linhas.empty())
        return nullptr;
    static const std::pair<const char *, const char *> kEscritos[] = {{"FORMA_EMISSAO", "FORMA_LIDA"},
                                                                      {"JUSTIFICATIVA_CONTINGENCIA", "JUSTIFICATIVA_LIDA"},
                                                                      {"DATA_CONTINGENCIA", "CONTINGENCIA_LIDA"},
                                                                      {"CHAVE_ACESSO", "CHAVE_LIDA"}};
    // Each written column of the key's read is compared with its twin in the header's read. Null
    // is compared first, and values only when both are present: a header read with no contingency
    // reason and a key read that now has one differ, so the header is read again for that note
    // alone.
    for (const auto &[agora, lido] : kEscritos) {
        const int a = chave.lugar(agora), b = l.lugar(lido);
        for (const int r : linhas)
            if (chave.nulo(a) != l.nulo(r, b) || (!chave.nulo(a) && chave.valor(a) != l.valor(r, b)))
                return nullptr;
    }
    return m_cabecalhosLoteTX2;
}

// Gives the reads shared by the note's part of the batch, making them at the first note that is
// not covered. Null means no batch, or a note that is the last or the only one left, for which a
// shared read would gain nothing.
edoc_sql::LeiturasParteNFe *TF_eDoc::parteTX2(int id_nota)
{
    if (!m_loteTX2)
        return nullptr;
    if (m_parteTX2 && m_parteTX2->notas.contains(id_nota))
        return m_parteTX2.get();
    std::vector<int> notas = parteLoteTX2(id_nota);
    if (notas.size() == 1)
        return nullptr;
    auto parte = std::make_shared<edoc_sql::LeiturasParteNFe>();
    // The order of these four must match the places in `lidas` that the accessors return: keys,
    // flags, items, e-mails.
    parte->lidas = edoc_sql::LeituraLote::juntas(std::vector<std::pair<QString, std::vector<int>>>{
        {::chavesLoteNFe(), notas}, {::partesLoteNFe(), notas}, {QString::fromLatin1(kTagsNFeItem), notas}, {edoc_sql::emailsLoteNFe(), notas}});
    // Started right after the reads, so the time added to the server's clock is the time since
    // they came back.
    parte->desde.start();
    parte->notas = QSet<int>(notas.begin(), notas.end());
    // The move empties `notas`, so it has to stay below the line that builds the set from it.
    parte->chaves = std::move(notas);
    // The earlier part is released here, and a pointer to it from an earlier call is no longer
    // valid. While one note is being built each step asks with the same id and gets the same part,
    // so the pointer kept by gerarTX2NFe holds for the whole note.
    m_parteTX2 = std::move(parte);
    return m_parteTX2.get();
}

// Has to be called after the form writes to a note, or the note's text would be built from the key
// as it was before. Only a note of the current part needs the mark; one not yet read will be read
// with what was written.
void TF_eDoc::notaEscritaTX2(int id_nota)
{
    if (m_parteTX2 && m_parteTX2->notas.contains(id_nota))
        m_parteTX2->escritas.insert(id_nota);
}

void TF_eDoc::gerarTX2DINFe(QStringList &lista, int id_item_nota)
{
    auto q = abre(this, QString::fromLatin1(kTagsNFeItemDI), {{QStringLiteral("id_item_nota"), id_item_nota}});
    if (q->IsEmpty())
        return;
    lista << QStringLiteral("INCLUIRPARTE=DI");
    adicionarTagsTX2(lista, q.get());
    // The additions are written before the declaration is closed, so their ADI groups lie inside
    // the DI group. They are found by the item's id.
    gerarTX2AdicoesNFe(lista, id_item_nota);
    lista << QStringLiteral("SALVARPARTE=DI");
}

void TF_eDoc::gerarTX2ExportacaoItemNFe(QStringList &lista, int id_item_nota)
{
    auto q = abre(this,
                  QStringLiteral("SELECT /*PRG#4238*/ X.NUMERO_DRAWBACK nDraw_I51, X.NUMERO_RE nRE_I53, X.CHAVE_NFE chNFe_I54, "
                                 "TO_CHAR(X.QUANTIDADE_EXPORTADA, 'FM99999999990.0000') qExport_I55, X.ID_ITEM_NOTA id_item_nota "
                                 "FROM NOVRA_NFE.ITEM_NOTA_EXPORTACAO X WHERE X.ID_ITEM_NOTA = :id_item_nota"),
                  {{QStringLiteral("id_item_nota"), id_item_nota}});
    // These lines go straight into the open item, without a group around them, unlike the
    // detExport groups of the indirect export.
    if (!q->IsEmpty())
        adicionarTagsTX2(lista, q.get());
}

void TF_eDoc::gerarTX2ExportacaoIndiretaNFe(QStringList &lista, int id_item_nota)
{
    auto drawback = abre(this, QStringLiteral("SELECT NUMERO_DRAWBACK FROM NOVRA_NFE.ITEM_NOTA_EXPORTACAO WHERE ID_ITEM_NOTA = :id_item_nota"),
                         {{QStringLiteral("id_item_nota"), id_item_nota}});
    // The drawback number is kept on the direct export row even when the item has indirect export
    // rows, so it is fetched apart and repeated in each detExport group.
    const QString numero = drawback->IsEmpty() ? QString() : drawback->Fields(0)->AsString().trimmed();
    auto q = abre(this,
                  QStringLiteral("SELECT /*PRG#4238*/ X.NUMERO_RE nRE_I53, X.CHAVE_NFE chNFe_I54, "
                                 "TO_CHAR(X.QUANTIDADE_EXPORTADA, 'FM99999999990.0000') qExport_I55, X.ID_ITEM_NOTA id_item_nota "
                                 "FROM NOVRA_NFE.ITEM_NOTA_EXPORT_INDIRETA X WHERE X.ID_ITEM_NOTA = :id_item_nota "
                                 "ORDER BY X.ID_ITEM_NOTA_EXPORT_INDIRETA"),
                  {{QStringLiteral("id_item_nota"), id_item_nota}});
    // Without indirect rows, a drawback number still gets a detExport group holding that one line.
    // With neither, nothing is written.
    if (q->IsEmpty()) {
        if (!numero.isEmpty())
            lista << QStringLiteral("INCLUIRPARTE=detExport") << QStringLiteral("nDraw_I51=") + numero << QStringLiteral("SALVARPARTE=detExport");
        return;
    }
    for (; !q->Eof(); q->Next()) {
        lista << QStringLiteral("INCLUIRPARTE=detExport");
        if (!numero.isEmpty())
            lista << QStringLiteral("nDraw_I51=") + numero;
        lista << QStringLiteral("INCLUIRPARTE=ExportInd");
        adicionarTagsTX2(lista, q.get());
        // The inner group closes before the outer. Two rows with a drawback number give two
        // complete detExport groups, each with the number first and then its own ExportInd.
        lista << QStringLiteral("SALVARPARTE=ExportInd") << QStringLiteral("SALVARPARTE=detExport");
    }
}

void TF_eDoc::gerarTX2AdicoesNFe(QStringList &lista, int id_item_nota)
{
    auto q = abre(this, QString::fromLatin1(kTagsNFeItemDIAdicoes), {{QStringLiteral("id_item_nota"), id_item_nota}});
    grupos(this, lista, QStringLiteral("ADI"), q.get());
}

void TF_eDoc::gerarTX2ReferenciasNFe(QStringList &lista, int id_nota)
{
    // The note's types are asked first, so a note with one kind of reference costs two queries
    // instead of one for each of the nine entries of kReferencias.
    QSet<QString> tipos;
    auto t = abre(this, QStringLiteral("SELECT DISTINCT TIPO FROM NOVRA_NFE.NOTA_FISCAL_REFERENCIA WHERE ID_NOTA_FISCAL = :id_nota"),
                  {{QStringLiteral("id_nota"), id_nota}});
    for (; !t->Eof(); t->Next())
        tipos.insert(t->Fields(0)->AsString());
    for (const Referencia &r : kReferencias) {
        // The text follows the table's order and not the order in which the types came back from
        // the database. A type that is not in the table is passed over without a message.
        if (!tipos.contains(QString::fromLatin1(r.tipo)))
            continue;
        auto q = abre(this, sqlReferencia(r), {{QStringLiteral("id_nota"), id_nota}});
        grupos(this, lista, QStringLiteral("Nref"), q.get());
    }
}

void TF_eDoc::gerarTX2CobrancaNFe(QStringList &lista, int id_nota)
{
    // Without parameters the environment counts as 2. In the invoice query only environment 1 can
    // suppress the discount line, so this default keeps the line.
    const QVariant ambiente = Q_Parametros->IsEmpty() ? QVariant(2) : Q_Parametros->FieldByName(QStringLiteral("IDENTIFICACAO_AMBIENTE_NFE"))->Value();
    // The invoice's rows are its instalments of value above zero: none, no invoice.
    auto parcelas = abre(this, QString::fromLatin1(kTagsNFeDuplicatas), {{QStringLiteral("id_nota"), id_nota}});
    if (parcelas->IsEmpty())
        return;
    auto fatura = abre(this, QString::fromLatin1(kTagsNFeFatura), {{QStringLiteral("id_nota"), id_nota}, {QStringLiteral("ambiente"), ambiente}});
    if (fatura->IsEmpty())
        return;
    // The invoice has the first COBRANCA group and each instalment one of its own after it, so two
    // instalments make three groups. The instalments are opened first because they decide whether
    // there is anything to write, and are walked only after the invoice.
    lista << QStringLiteral("INCLUIRCOBRANCA");
    adicionarTagsTX2(lista, fatura.get());
    lista << QStringLiteral("SALVARCOBRANCA");
    for (parcelas->First(); !parcelas->Eof(); parcelas->Next()) {
        lista << QStringLiteral("INCLUIRCOBRANCA");
        adicionarTagsTX2(lista, parcelas.get());
        lista << QStringLiteral("SALVARCOBRANCA");
    }
}

void TF_eDoc::gerarTX2ExportacaoNFe(QStringList &lista, int id_nota)
{
    // An export's lines belong to the note itself and have no group around them. An absent row
    // writes nothing, which can happen because the flag that leads here looks at a table and this
    // query at a view.
    auto q = abre(this, QString::fromLatin1(kTagsNFeExportacao), {{QStringLiteral("id_nota"), id_nota}});
    if (!q->IsEmpty())
        adicionarTagsTX2(lista, q.get());
}

void TF_eDoc::gerarTX2ObsContNFe(QStringList &lista, int id_nota)
{
    auto q = abre(this, QString::fromLatin1(kObsCont), {{QStringLiteral("id_nota"), id_nota}});
    if (!q->IsEmpty())
        adicionarTagsTX2(lista, q.get());
}

void TF_eDoc::gerarTX2AutorizacaoXMLNFe(QStringList &lista, int id_nota)
{
    auto q = abre(this, QString::fromLatin1(kTagsNFeAutorizaXML), {{QStringLiteral("id_nota"), id_nota}});
    grupos(this, lista, QStringLiteral("AUTXML"), q.get());
}

// Adds the YA groups and, where it applies, the YB group. It works on the list the header was
// written to and not on a fresh one, because the intermediary indicator is read from it and may be
// taken out again. A null `chave` or an invalid clock makes it ask for them itself.
void TF_eDoc::gerarTX2PagamentoNFe(QStringList &lista, int id_nota, bool cartao, const QDateTime &relogio, const edoc_sql::LinhaLida *chave)
{
    // The header writes the indicator as its query spells it; found whatever the case.
    int linhaIndicador = -1;
    for (int i = 0; i < lista.size(); ++i)
        if (lista.at(i).startsWith(QLatin1String("indIntermed_B25c="), Qt::CaseInsensitive)) {
            linhaIndicador = i;
            break;
        }
    // The flag is "1" only for a line whose value after the equals sign is 1, as in
    // indIntermed_b25c=1. A line with 0 and no line at all both give "0"; `linhaIndicador` still
    // tells them apart for the removal further down.
    QString flag = linhaIndicador >= 0 && lista.at(linhaIndicador).section(QLatin1Char('='), 1).trimmed() == QLatin1String("1") ? QStringLiteral("1")
                                                                                                                                : QStringLiteral("0");
    const QString ambiente = letraAmbiente();
    // The note's company, model, intermediary and kind: from the key's read.
    std::unique_ptr<const edoc_sql::Leitura> lida;
    // Declared outside the block, like `lida` above it, because `chave` is made to point at it and
    // is used until the method ends.
    edoc_sql::LinhaLida propria;
    if (!chave) {
        lida = std::make_unique<const edoc_sql::Leitura>(QString::fromLatin1(kChaveNFe), edoc_sql::Leitura::Parametros{{QStringLiteral("n"), id_nota}});
        chave = &(propria = edoc_sql::LinhaLida(*lida, lida->vazia() ? -1 : 0));
    }
    const edoc_sql::LinhaLida &nota = *chave;
    const double empresa = nota.vazia() || nota.nulo(5) ? 0 : nota.valor(5).toDouble();
    const QString modelo = nota.vazia() ? QStringLiteral("55") : nota.texto(8);
    const QString cnpjIntermediador = nota.vazia() ? QString() : nota.texto(nota.lugar("CNPJ_INTERMEDIADOR"));
    const QString perfil = nota.vazia() ? QString() : nota.texto(nota.lugar("IDENTIFICACAO_PERFIL"));
    const int tipoDocumento = nota.vazia() ? 1 : nota.inteiro(nota.lugar("TIPO_DOCUMENTO"));
    const QDateTime v100 = dataVigenciaNotaTecnica(QStringLiteral("2020.006"), modelo, empresa, 1.00, ambiente);
    // The server's clock once for the note's tests (its text asked it already).
    const QDateTime agora = relogio.isValid() ? relogio : DataHoraServidor();
    const int v110 = notaTecnicaVigente(dataVigenciaNotaTecnica(QStringLiteral("2020.006"), modelo, empresa, 1.10, ambiente), agora) ? 1 : 0;
    const int v120 = notaTecnicaVigente(dataVigenciaNotaTecnica(QStringLiteral("2020.006"), modelo, empresa, 1.20, ambiente), agora) ? 1 : 0;
    // Payment codes 16 to 19 exist only from the note's vigency on: the note goes back to entry.
    auto recusaCodigosNovos = [&](const edoc_sql::Leitura &partes, const std::vector<int> &linhas) {
        for (const int r : linhas) {
            const int codigo = partes.inteiro(r, partes.lugar("TPAG_YA02"));
            // Code 17 is refused at any moment before the vigency and accepted from that very
            // moment on. An unset vigency is the zero date, so the present is never before it and
            // nothing is refused.
            if (codigo >= 16 && codigo <= 19 && agora < v100) {
                exibirLog(QStringLiteral("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia ") +
                              v100.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral(" para o ambiente de ") + lblAmbiente->Caption() +
                              QLatin1Char('.'),
                          clr::clRed);
                // The note is put back and the message logged before the throw, since nothing
                // after the throw runs. This check comes before the YA groups are written in each
                // of the three branches that use it.
                setarSituacaoNFeDigitacao(id_nota);
                throw EAbort();
            }
        }
    };
    // The parts read straight from the connection, their lines those of the field writer; a text
    // bound empty is a Null, as the dataset binds it.
    auto texto = [](const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    auto intermediador = [&] {
        const edoc_sql::Leitura yb(QString::fromLatin1(kParteYB), {{QStringLiteral("ENVIOU_B25C"), flag},
                                                                  {QStringLiteral("CNPJ_INTERMED"), texto(cnpjIntermediador)},
                                                                  {QStringLiteral("ID_PERFIL"), texto(perfil)}});
        grupos(lista, QStringLiteral("YB"), yb);
    };
    // Both payment queries take the note, the indicator as it stands and the notes in force.
    auto bindsPagamento = [&] {
        // The lambda holds `flag` by reference, so a call after the indicator has been withdrawn
        // binds "0" while an earlier one may have bound "1". For that reason the binds are built
        // anew for each use and not kept.
        return edoc_sql::Leitura::Parametros{{QStringLiteral("ENVIOU_B25C"), flag},
                                             {QStringLiteral("CNPJ_INTERMED"), texto(cnpjIntermediador)},
                                             {QStringLiteral("V110"), v110},
                                             {QStringLiteral("V120"), v120}};
    };
    auto partesPagamento = [&](const char *sql) {
        edoc_sql::Leitura::Parametros binds = bindsPagamento();
        binds.prepend({QStringLiteral("ID_NOTA_FISCAL"), id_nota});
        return std::make_unique<const edoc_sql::Leitura>(QString::fromLatin1(sql), binds);
    };
    auto todas = [](const edoc_sql::Leitura &l) {
        // Lists all the rows of a read, 0, 1 and 2 for three of them, so that the check for new
        // codes takes a whole read and one note's rows of a batch in the same way.
        std::vector<int> linhas(size_t(l.linhas()));
        std::iota(linhas.begin(), linhas.end(), 0);
        return linhas;
    };
    if (cartao) {
        const auto pagoComCartao = partesPagamento(kTagsNFePagamentoCartao);
        recusaCodigosNovos(*pagoComCartao, todas(*pagoComCartao));
        // The card flag looks just at the order's kind of charge, while this query also needs the
        // acquirer and a transaction. It can come back empty, and the note then goes on to the
        // ordinary payment below.
        if (!pagoComCartao->vazia()) {
            // Paid by card: the indicator line stays as the header wrote it.
            grupos(lista, QStringLiteral("YA"), *pagoComCartao);
            // The vigency is tested here because this branch leaves before the step that withdraws
            // the indicator. On the ordinary path that step has already set the flag to "0" when
            // the note is not in force.
            if (flag == QLatin1String("1") && tipoDocumento == 1 && agora >= v100)
                intermediador();
            return;
        }
    }
    static const QDateTime corte(QDate(2021, 1, 1), QTime(0, 0));
    // When the vigency is unset, not after the cutoff, or still to come, the header's indicator
    // line is taken out and the flag follows it, so the payment parts and the YB group cannot
    // mention an intermediary the header no longer declares. The index is still right because
    // nothing has been added or removed since it was found. Place 0 holds INCLUIR in a note built
    // by gerarTX2NFe.
    if ((v100 <= corte || agora < v100) && linhaIndicador > 0) {
        lista.removeAt(linhaIndicador);
        flag = QStringLiteral("0");
    }
    // A note of a batch's part takes its rows from the part's read when that was read with the
    // note's binds (read at the first note that asks); else its own.
    edoc_sql::LeiturasParteNFe *const parte = parteTX2(id_nota);
    if (parte && !parte->pagamentos) {
        // The binds are stored with the read they were used for. They come from the first note of
        // the part that reaches this point, perhaps with an intermediary that other notes lack;
        // those notes fail the comparison below and read their own rows.
        parte->bindsPagamentos = bindsPagamento();
        parte->pagamentos = std::make_unique<const edoc_sql::LeituraLote>(::pagamentosLoteNFe(), parte->chaves, parte->bindsPagamentos);
    }
    if (parte && parte->bindsPagamentos == bindsPagamento()) {
        const edoc_sql::Leitura &l = parte->pagamentos->leitura();
        const std::vector<int> &linhas = parte->pagamentos->linhas(id_nota);
        recusaCodigosNovos(l, linhas);
        // The batch's read has eight columns: the note, five tags, chave and the ordering id. The
        // range 1 to 6, its end left out, gives the five tags, the same lines as the note's own
        // read gives.
        grupos(lista, QStringLiteral("YA"), l, linhas, 1, l.colunas() - 2);
    } else {
        const auto partes = partesPagamento(kParteNFe);
        recusaCodigosNovos(*partes, todas(*partes));
        grupos(lista, QStringLiteral("YA"), *partes);
    }
    if (flag == QLatin1String("1") && tipoDocumento == 1)
        intermediador();
}

namespace {

// One text serves the single copy and the batch, which names the binds in capitals; Oracle does
// not distinguish the case of bind names.
const char *const kGravaTX2Nota = "UPDATE /*PRG#4118*/ NOVRA_NFE.NOTA_FISCAL SET ARQUIVO_TX2 = :tx2 WHERE ID_NOTA_FISCAL = :id";

// Each copy by the same statement; false when one fails.
bool gravaCopias(QObject *dono, const QList<QPair<int, QString>> &copias)
{
    try {
        // One query object is used for the whole list and only its two parameters change from copy
        // to copy. A failure stops the loop, and the function itself undoes nothing of what it has
        // already run.
        TQuery q(dono);
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL.SetText(QString::fromLatin1(kGravaTX2Nota));
        for (const auto &[id, texto] : copias) {
            q.ParamByName(QStringLiteral("tx2"))->SetAsString(texto);
            q.ParamByName(QStringLiteral("id"))->SetAsInteger(id);
            q.ExecSQL();
        }
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

}  // namespace

void TF_eDoc::gravarTX2Nota(int id_nota, const QStringList &tx2)
{
    if (m_loteTX2) {
        // During a batch the finished text is kept in memory and written when the batch ends, so
        // the notes do not each pay for an update of their own.
        m_copiasTX2.append({id_nota, edoc_sql::textoTX2(tx2)});
        return;
    }
    // The stored copy is for reference only; sending goes on without it.
    gravaCopias(this, {{id_nota, tx2.join(QStringLiteral("\r\n"))}});
}

void TF_eDoc::gravarCopiasTX2Nota()
{
    QList<QPair<int, QString>> copias;
    // The swap empties the member before anything is sent. If the write throws, the copies are
    // dropped with the local list and do not turn up again in the next batch.
    copias.swap(m_copiasTX2);
    // Sent together, in one transaction of their own when none is open; one by one when that fails.
    std::vector<db::ParamList> listas;
    listas.reserve(size_t(copias.size()));
    for (const auto &[id, texto] : std::as_const(copias))
        listas.push_back({db::Param{QStringLiteral("TX2"), texto}, db::Param{QStringLiteral("ID"), id}});
    edoc_sql::gravaLote(QString::fromLatin1(kGravaTX2Nota), listas);
}

// While this object lives, the form reads and stores in batch mode. `m_externo` is taken from the
// form before the body sets the flag, so it tells whether a batch was already open; an inner
// object then leaves the outer one's notes alone and its own list is ignored.
TF_eDoc::LoteTX2NFe::LoteTX2NFe(TF_eDoc &form, std::vector<int> notas) : m_form(form), m_externo(form.m_loteTX2)
{
    m_form.m_loteTX2 = true;
    if (!m_externo)
        m_form.m_notasLoteTX2 = std::move(notas);
}

TF_eDoc::LoteTX2NFe::~LoteTX2NFe()
{
    // An inner object leaves everything as it is: the outer batch still needs its reads, its notes
    // and its waiting copies.
    if (m_externo)
        return;
    m_form.m_loteTX2 = false;
    m_form.m_notasLoteTX2.clear();
    // The shared reads are dropped with the batch, so a later one cannot be built from values read
    // for this one.
    m_form.m_parteTX2.reset();
    m_form.m_cabecalhosLoteTX2.reset();
    m_form.m_bindsCabecalhosLoteTX2.clear();
    m_form.m_notasCabecalhosLoteTX2.clear();
    try {
        // This runs in a destructor, which may itself be running because of an exception. An error
        // escaping from here would end the program, so it has to be caught on the spot.
        m_form.gravarCopiasTX2Nota();
    } catch (...) {
        // Copies for reference only: a batch never fails for them.
    }
}

double TF_eDoc::gerarNumeroLote(QStringList &lista)
{
    const double numero = ProximoSequencial(QStringLiteral("novra_nfe.sq_numero_lote"));
    // The cast to an integer matters: QString::number of a double keeps six significant digits,
    // and 1234567 would come out as 1.23457e+06. With the cast the line reads NumLote=1234567, and
    // the caller gets the same number back.
    lista << QStringLiteral("NumLote=") + QString::number(qint64(numero));
    return numero;
}
