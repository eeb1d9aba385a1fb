// The NF-e as TX2 text: the field writer over the tag queries, the sections of one note, the
// responsible technician's hash and the batch number. The field names are the queries' column
// aliases, so a field is added or dropped in the query text alone.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_SQL.h"

#include "db/DatabaseError.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "sys/FormatSettings.h"
#include "sys/Settings.h"

#include <QCryptographicHash>
#include <QSet>
#include <memory>

namespace {

using edoc_sql::abre;


// One "INCLUIRPARTE=" group per row of the query.
void grupos(TF_eDoc *f, QStringList &lista, const QString &grupo, TQuery *q)
{
    for (q->First(); !q->Eof(); q->Next()) {
        lista << QStringLiteral("INCLUIRPARTE=") + grupo;
        f->adicionarTagsTX2(lista, q);
        lista << QStringLiteral("SALVARPARTE=") + grupo;
    }
}

const char *const kTagsNFe =
    "SELECT /*PRG#4102*/ CASE WHEN SUBSTR(V.VERSAO_XML, 1, 1) = '3' THEN '3.10' ELSE '4.00' END versao_A02,\n"
    "       'NFe' || V.CHAVE_ACESSO ID_A03, V.CUF cUF_B02, V.CNF cNF_B03, V.NATOP natOp_B04,\n"
    "       CASE WHEN SUBSTR(V.VERSAO_XML, 1, 1) = '3' THEN 0 ELSE NULL END indPag_B05,\n"
    "       V.MODELO mod_B06, V.SERIE serie_B07, V.NUMERO_DOCUMENTO nNF_B08,\n"
    "       CASE WHEN SUBSTR(V.VERSAO_XML, 1, 1) = '3' THEN V.DEMI ELSE NULL END dEmi_B09,\n"
    "       CASE WHEN SUBSTR(V.VERSAO_XML, 1, 1) = '3' THEN NULL ELSE V.DHEMI END dhEmi_B09,\n"
    "       CASE WHEN SUBSTR(V.VERSAO_XML, 1, 1) = '3' THEN V.DSAIENT ELSE NULL END dSaiEnt_B10,\n"
    "       CASE WHEN SUBSTR(V.VERSAO_XML, 1, 1) = '3' THEN NULL ELSE V.DHSAIENT END dhSaiEnt_B10,\n"
    "       V.TPNF tpNF_B11, V.CMUNFG cMunFG_B12, 1 tpImp_B21, V.TPEMIS tpEmis_B22, V.CDV cDV_B23, V.TPAMB tpAmb_B24,\n"
    "       V.FINNFE finNFe_B25, V.INDFINAL indFinal_B25a, V.INDPRES indPres_B25b,\n"
    "       CASE WHEN :NT2020006_110 = 1 AND V.INDPRES IN (1, 2, 3, 4, 9) THEN V.INDINTERMED\n"
    "            WHEN :NT2020006_100 = 1 AND V.INDPRES IN (2, 3, 4, 9) THEN V.INDINTERMED\n"
    "            ELSE NULL END indIntermed_b25c,\n"
    "       0 procEmi_B26, 'NOVRA' verProc_B27, V.DHCONT dhCont_B28, V.XJUST xJust_B29,\n"
    "       CASE WHEN V.EMIT_TIPO_PESSOA = 'F' OR LENGTH(V.EMIT_DOCUMENTO) <> 14 THEN NULL ELSE V.EMIT_DOCUMENTO END CNPJ_C02,\n"
    "       CASE WHEN V.EMIT_TIPO_PESSOA = 'F' OR LENGTH(V.EMIT_DOCUMENTO) <> 14 THEN V.EMIT_DOCUMENTO ELSE NULL END CPF_C02a,\n"
    "       V.EMIT_NOME xNome_C03, V.EMIT_FANTASIA xFant_C04, V.EMIT_LOGRADOURO xLgr_C06, V.EMIT_NUMERO nro_C07,\n"
    "       V.EMIT_BAIRRO xBairro_C09, V.EMIT_CMUN cMun_C10, V.EMIT_MUNICIPIO xMun_C11, V.EMIT_UF UF_C12, V.EMIT_CEP CEP_C13,\n"
    "       1058 cPais_C14, 'BRASIL' xPais_C15, V.EMIT_FONE fone_C16, V.EMIT_IE IE_C17, V.CRT CRT_C21,\n"
    "       CASE WHEN V.DEST_UF = 'EX' THEN NULL WHEN V.DEST_TIPO_PESSOA = 'F' OR LENGTH(V.DEST_DOCUMENTO) <> 14 THEN NULL\n"
    "            ELSE V.DEST_DOCUMENTO END CNPJ_E02,\n"
    "       CASE WHEN V.DEST_UF = 'EX' THEN NULL WHEN V.DEST_TIPO_PESSOA = 'F' OR LENGTH(V.DEST_DOCUMENTO) <> 14 THEN V.DEST_DOCUMENTO\n"
    "            ELSE NULL END CPF_E03,\n"
    "       CASE WHEN V.DEST_UF = 'EX' THEN NVL(V.DEST_DOCUMENTO, ' ') ELSE NULL END idEstrangeiro_E03a,\n"
    "       V.DEST_NOME xNome_E04, V.DEST_INDIEDEST indIEDest_E16a, V.DEST_LOGRADOURO xLgr_E06, V.DEST_NUMERO nro_E07,\n"
    "       V.DEST_BAIRRO xBairro_E09, V.DEST_CMUN cMun_E10, V.DEST_MUNICIPIO xMun_E11, V.DEST_UF UF_E12, V.DEST_CEP CEP_E13,\n"
    "       CASE WHEN V.DEST_UF = 'EX' THEN NULL ELSE 1058 END cPais_E14, CASE WHEN V.DEST_UF = 'EX' THEN NULL ELSE 'BRASIL' END xPais_E15,\n"
    "       CASE WHEN V.DEST_INDIEDEST = 1 THEN V.DEST_IE ELSE NULL END IE_E17, V.DEST_EMAIL email_E19,\n"
    "       V.VBC vBC_W03, V.VICMS vICMS_W04, '0' vBCST_W05, '0' vST_W06, V.VPROD vProd_W07, V.VFRETE vFrete_W08, '0' vSeg_W09,\n"
    "       V.VDESC vDesc_W10, '0' vII_W11, '0' vIPI_W12, '0' vPIS_W13, '0' vCOFINS_W14, '0' vOutro_W15, V.VNF vNF_W16,\n"
    "       V.MODFRETE modFrete_X02,\n"
    "       CASE WHEN LENGTH(V.TRANSP_DOCUMENTO) = 14 THEN V.TRANSP_DOCUMENTO ELSE NULL END CNPJ_X04,\n"
    "       CASE WHEN LENGTH(V.TRANSP_DOCUMENTO) = 11 THEN V.TRANSP_DOCUMENTO ELSE NULL END CPF_X05,\n"
    "       CASE WHEN V.TRANSP_DOCUMENTO IS NULL THEN NULL ELSE V.TRANSP_NOME END xNome_X06,\n"
    "       V.QVOL qVol_X27, V.ESPVOL esp_X28, V.PESOL pesoL_X31, V.PESOB pesoB_X32, V.INFCPL infCpl_Z03,\n"
    "       :impressora_edoc impressora, V.IDDEST idDest_B11a,\n"
    "       CASE WHEN SUBSTR(V.VERSAO_XML, 1, 1) = '3' THEN NULL ELSE V.CNPJ_RESP_TECNICO END CNPJ_ZD02,\n"
    "       CASE WHEN SUBSTR(V.VERSAO_XML, 1, 1) = '3' THEN NULL ELSE V.CONTATO_RESP_TECNICO END XCONTATO_ZD04,\n"
    "       CASE WHEN SUBSTR(V.VERSAO_XML, 1, 1) = '3' THEN NULL ELSE V.EMAIL_RESP_TECNICO END EMAIL_ZD05,\n"
    "       CASE WHEN SUBSTR(V.VERSAO_XML, 1, 1) = '3' THEN NULL ELSE V.FONE_RESP_TECNICO END FONE_ZD06,\n"
    "       CASE WHEN SUBSTR(V.VERSAO_XML, 1, 1) <> '3' AND :hashCSRT IS NOT NULL\n"
    "                 AND :NT2020005_120 = 1\n"
    "            THEN V.ID_CSRT_RESP_TECNICO ELSE NULL END idCSRT_ZD08,\n"
    "       CASE WHEN SUBSTR(V.VERSAO_XML, 1, 1) <> '3' AND :hashCSRT IS NOT NULL\n"
    "                 AND :NT2020005_120 = 1\n"
    "            THEN :hashCSRT ELSE NULL END hashCSRT_ZD09,\n"
    "       V.ID_NOTA id_nota\n"
    "  FROM NOVRA_NFE.VW_NFE2 V\n"
    " WHERE V.ID_NOTA = :id_nota\n"
    "   AND V.VISUALIZAR = 1";

const char *const kTagsNFeItem =
    "SELECT /*PRG#4102*/ I.NUMERO_ITEM nItem_H02, I.CODIGO_PRODUTO cProd_I02, I.EAN cEAN_I03, I.DESCRICAO xProd_I04, I.NCM NCM_I05,\n"
    "       I.CFOP CFOP_I08, I.UNIDADE uCom_I09, I.QUANTIDADE qCom_I10, I.VALOR_UNITARIO vUnCom_I10a, I.VALOR_TOTAL vProd_I11,\n"
    "       I.EAN cEANTrib_I12, I.UNIDADE uTrib_I13, I.QUANTIDADE qTrib_I14, I.VALOR_UNITARIO vUnTrib_I14a, I.VALOR_FRETE vFrete_I15,\n"
    "       I.VALOR_DESCONTO vDesc_I17, 1 indTot_I17b, I.INFORMACAO_ADICIONAL infAdProd_V01, I.ORIGEM orig_N11, I.CST CST_N12,\n"
    "       I.MODBC modBC_N13, I.BASE_ICMS vBC_N15, I.ALIQUOTA_ICMS pICMS_N16, I.VALOR_ICMS vICMS_N17, I.CSOSN CSOSN_N12a,\n"
    "       I.CST_PIS CST_Q06, I.CST_COFINS CST_S06, I.ID_ITEM_NOTA id_item_nota\n"
    "  FROM NOVRA_NFE.VW_ITEM_NFE2 I\n"
    " WHERE I.ID_NOTA_FISCAL = :id_nota_fiscal\n"
    " ORDER BY I.NUMERO_ITEM";

const char *const kTagsNFeItemDI =
    "SELECT /*PRG#4102*/ D.NUMERO_DI nDI_I19, TO_CHAR(D.DATA_DI, 'YYYY-MM-DD') dDI_I20, D.LOCAL_DESEMBARACO xLocDesemb_I21,\n"
    "       D.UF_DESEMBARACO UFDesemb_I22, D.UF_TERCEIRO ufTerceiro_I23e, TO_CHAR(D.DATA_DESEMBARACO, 'YYYY-MM-DD') dDesemb_I23,\n"
    "       D.VIA_TRANSPORTE tpViaTransp_I23a, TO_CHAR(D.VALOR_AFRMM, 'FM999999999999990.00') vAFRMM_I23b,\n"
    "       D.TIPO_INTERMEDIO tpIntermedio_I23c, D.CNPJ_ADQUIRENTE cnpj_I23d, D.CODIGO_EXPORTADOR cExportador_I24,\n"
    "       D.ID_ITEM_NOTA id_item_nota\n"
    "  FROM NOVRA_NFE.ITEM_NOTA_DI D\n"
    " WHERE D.ID_ITEM_NOTA = :id_item_nota";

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

const char *const kTagsNFeFatura =
    "SELECT /*PRG#4102*/ F.NUMERO_FATURA nFat_Y03, TO_CHAR(F.VALOR_ORIGINAL, 'FM999999999999990.00') vOrig_Y04,\n"
    "       CASE WHEN :ambiente = 1 AND NVL(F.VALOR_DESCONTO, 0) = 0 AND SYSDATE < TO_DATE('03/09/2018', 'DD/MM/YYYY') THEN NULL\n"
    "            ELSE TO_CHAR(NVL(F.VALOR_DESCONTO, 0), 'FM999999999999990.00') END vDesc_Y05,\n"
    "       TO_CHAR(F.VALOR_ORIGINAL - NVL(F.VALOR_DESCONTO, 0), 'FM999999999999990.00') vLiq_Y06, 1 chave\n"
    "  FROM NOVRA_NFE.VW_FATURA2 F\n"
    " WHERE F.ID_NOTA_FISCAL = :id_nota\n"
    "   AND F.VALOR_PARCELA > 0";

const char *const kTagsNFeDuplicatas =
    "SELECT /*PRG#4102*/ TO_CHAR((SELECT COUNT(*) FROM NOVRA_NFE.VW_FATURA2 F2 WHERE F2.ID_NOTA_FISCAL = F.ID_NOTA_FISCAL\n"
    "           AND F2.VALOR_PARCELA > 0 AND (F2.DATA_VENCIMENTO < F.DATA_VENCIMENTO OR (F2.DATA_VENCIMENTO = F.DATA_VENCIMENTO\n"
    "                AND F2.SEQUENCIAL_TITULO_RECEBER <= F.SEQUENCIAL_TITULO_RECEBER))), 'FM000') nDup_Y08,\n"
    "       TO_CHAR(F.DATA_VENCIMENTO, 'YYYY-MM-DD') dVenc_Y09, TO_CHAR(F.VALOR_PARCELA, 'FM999999999999990.00') vDup_Y10, 1 chave\n"
    "  FROM NOVRA_NFE.VW_FATURA2 F\n"
    " WHERE F.ID_NOTA_FISCAL = :id_nota\n"
    "   AND F.VALOR_PARCELA > 0\n"
    " ORDER BY F.DATA_VENCIMENTO, F.SEQUENCIAL_TITULO_RECEBER, F.VALOR_PARCELA";

const char *const kTagsNFeExportacao =
    "SELECT /*PRG#4102*/ CASE WHEN SUBSTR(X.VERSAO_XML, 1, 1) = '3' THEN X.UF_EMBARQUE ELSE NULL END UFEmbarq_ZA02,\n"
    "       CASE WHEN SUBSTR(X.VERSAO_XML, 1, 1) = '3' THEN NULL ELSE X.UF_EMBARQUE END UFSaidaPais_ZA02,\n"
    "       CASE WHEN SUBSTR(X.VERSAO_XML, 1, 1) = '3' THEN X.LOCAL_EMBARQUE ELSE NULL END xLocEmbarq_ZA03,\n"
    "       CASE WHEN SUBSTR(X.VERSAO_XML, 1, 1) = '3' THEN NULL ELSE X.LOCAL_EMBARQUE END xLocExporta_ZA03, 1 chave\n"
    "  FROM NOVRA_NFE.VW_COMERCIO_EXTERIOR2 X\n"
    " WHERE X.ID_NOTA_FISCAL = :id_nota";

const char *const kObsCont =
    "SELECT /*PRG#4102*/ 'Filial' xCampo_Z05, P.OBS_CONT xTexto_Z06, NF.ID_NOTA_FISCAL id_nota\n"
    "  FROM NOVRA_NFE.NOTA_FISCAL NF\n"
    "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
    "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    " WHERE NF.ID_NOTA_FISCAL = :id_nota\n"
    "   AND NF.TIPO_DOCUMENTO = 1 AND NVL(NS.ORIGEM, 'F') = 'F'\n"
    "   AND TRIM(P.OBS_CONT) IS NOT NULL";

const char *const kTagsNFeAutorizaXML =
    "SELECT /*PRG#4238*/ A.CNPJ CNPJ_GA02, CASE WHEN A.CNPJ IS NULL THEN A.CPF ELSE NULL END CPF_GA03, 1 chave\n"
    "  FROM NOVRA_NFE.AUTORIZACAO_XML A\n"
    "  JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.CODIGO_EMPRESA = A.CODIGO_EMPRESA\n"
    " WHERE NF.ID_NOTA_FISCAL = :id_nota\n"
    " ORDER BY A.ID_AUTORIZACAO_XML";

// The columns each reference query gives, in their order; each ends with `chave`.
struct Referencia {
    const char *nome;
    const char *tipo;
    const char *colunas;
};
const Referencia kReferencias[] = {
    {"Q_TagsNFeRefComplementoEntrada", "CE",
     "CASE WHEN L3 THEN R.CHAVE_REFERENCIADA END refNFe_B13, NULL cUF_B15, NULL AAMM_B16, NULL CNPJ_B17, NULL mod_B18, NULL serie_B19, "
     "NULL nNF_B20, CASE WHEN NOT L3 THEN R.CHAVE_REFERENCIADA END refNFe_BA02"},
    {"Q_nfRef_Exportacao_indireta", "EI", "R.CHAVE_REFERENCIADA refNFe_BA02"},
    {"Q_TagsNFeRefDevolucao", "DV",
     "CASE WHEN L3 THEN R.CHAVE_REFERENCIADA END refNFe_B13, CASE WHEN NOT L3 THEN R.CHAVE_REFERENCIADA END refNFe_BA02"},
    {"Q_TagsNFeRefEntradaDocumentos", "ED", "R.CHAVE_REFERENCIADA refNFe_BA02"},
    {"Q_TagsNFeRefSaidaDocumentos", "SD", "R.CHAVE_REFERENCIADA refNFe_BA02"},
    {"Q_TagsNFeRefECF", "EC", "R.MODELO mod_BA21, R.NUMERO_ECF nECF_BA22, R.NUMERO_COO nCOO_BA23"},
    {"Q_TagsNFeRefCupom", "CU", "R.CHAVE_REFERENCIADA refNFe_BA02"},
    {"Q_TagsNFeRefNotasProdutor", "PR",
     "CASE WHEN L3 THEN R.CODIGO_UF END cUF_B20b, CASE WHEN NOT L3 THEN R.CODIGO_UF END cUF_BA11, "
     "CASE WHEN L3 THEN R.ANO_MES END AAMM_B20c, CASE WHEN NOT L3 THEN R.ANO_MES END AAMM_BA12, "
     "CASE WHEN L3 THEN R.CNPJ END CNPJ_B20d, CASE WHEN NOT L3 THEN R.CNPJ END CNPJ_BA13, "
     "CASE WHEN L3 THEN R.CPF END CPF_B20e, CASE WHEN NOT L3 THEN R.CPF END CPF_BA14, "
     "CASE WHEN L3 THEN R.INSCRICAO_ESTADUAL END IE_B20f, CASE WHEN NOT L3 THEN R.INSCRICAO_ESTADUAL END IE_BA15, "
     "CASE WHEN L3 THEN R.MODELO END mod_B20g, CASE WHEN NOT L3 THEN R.MODELO END mod_BA16, "
     "CASE WHEN L3 THEN R.SERIE END serie_B20h, CASE WHEN NOT L3 THEN R.SERIE END serie_BA17, "
     "CASE WHEN L3 THEN R.NUMERO END nNF_B20ha, CASE WHEN NOT L3 THEN R.NUMERO END nNF_BA18, R.CHAVE_REFERENCIADA REFNFE_BA02"},
    {"Q_TagsNFeRefDevolucaoExportIndireta", "DE", "R.CHAVE_REFERENCIADA refNFe_BA02"},
};

QString sqlReferencia(const Referencia &r)
{
    QString colunas = QString::fromLatin1(r.colunas);
    colunas.replace(QLatin1String("NOT L3"), QLatin1String("SUBSTR(NVL(P.VERSAO_XML, '4.00'), 1, 1) <> '3'"));
    colunas.replace(QLatin1String("L3"), QLatin1String("SUBSTR(NVL(P.VERSAO_XML, '4.00'), 1, 1) = '3'"));
    colunas.replace(QLatin1String(" END "), QLatin1String(" ELSE NULL END "));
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

const char *const kParteYB =
    "SELECT /*PRG#4215*/ CASE WHEN :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED ELSE NULL END CNPJ_YB02,\n"
    "       CASE WHEN :ENVIOU_B25C = '1' THEN :ID_PERFIL ELSE NULL END idCadIntTran_YB02, 1 chave\n"
    "  FROM DUAL\n"
    " WHERE :ENVIOU_B25C = '1' AND :CNPJ_INTERMED IS NOT NULL";

}  // namespace

// --- The field writer ----------------------------------------------------------------------

void TF_eDoc::adicionarTagsTX2(QStringList &lista, TDataSet *query)
{
    const int ultima = query->FieldCount() - 1;
    for (int i = 0; i < ultima; ++i) {
        TField *f = query->Fields(i);
        if (f->IsNull())
            continue;
        lista << f->FieldName() + QLatin1Char('=') + JuntaLinhas(f->AsString()).trimmed();
    }
}

// --- Small lookups ---------------------------------------------------------------------------

double TF_eDoc::empresaNota(double id_nota)
{
    auto q = abre(this, QStringLiteral("SELECT /*PRG#4215*/ CODIGO_EMPRESA FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
                  {{QStringLiteral("ID_NOTA_FISCAL"), id_nota}});
    return q->IsEmpty() ? 0 : q->Fields(0)->AsFloat();
}

QString TF_eDoc::letraAmbiente() const
{
    const QString rotulo = lblAmbiente->Caption().trimmed();
    return rotulo.isEmpty() ? QStringLiteral("P") : rotulo.left(1).toUpper();
}

QDateTime TF_eDoc::dataVigenciaNotaTecnica(const QString &codigo, const QString &modelo, double empresa, double versao, const QString &ambiente)
{
    // A batch asks the same few dates for every note; they change on a calendar, not by the minute.
    const QString chave = QStringLiteral("%1|%2|%3|%4|%5").arg(codigo, modelo).arg(empresa).arg(versao).arg(ambiente);
    const auto achada = m_vigencias.constFind(chave);
    if (achada != m_vigencias.constEnd() && achada->second.isValid() && achada->second.elapsed() < 60000)
        return achada->first;
    const QDateTime data = lerVigenciaNotaTecnica(codigo, modelo, empresa, versao, ambiente);
    QElapsedTimer lida;
    lida.start();
    m_vigencias.insert(chave, qMakePair(data, lida));
    return data;
}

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

bool TF_eDoc::notaTecnicaVigente(const QDateTime &vigencia)
{
    static const QDateTime corte(QDate(2021, 1, 1), QTime(0, 0));
    return vigencia > corte && vigencia <= DataHoraServidor();
}

void TF_eDoc::validarSerieEmitentePessoaFisica(int serie, bool pessoa_fisica)
{
    if (pessoa_fisica && (serie < 920 || serie > 969))
        throw Exception(QStringLiteral("Atenção! Série ") + QString::number(serie) +
                        QStringLiteral(" não permitida para emitente Pessoa Física. Para este tipo de emitente utilize série entre 920 e 969"));
}

void TF_eDoc::validarCategoriaNotaEntrada(int tpNF, int id_nota)
{
    if (tpNF != 0)
        return;
    exibirLog(QStringLiteral("Validando Categoria da Nota de Entrada"), clr::clBlack);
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
    return QString::fromLatin1(QCryptographicHash::hash((csrt + chave).toLatin1(), QCryptographicHash::Sha1).toBase64());
}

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

// --- One note --------------------------------------------------------------------------------

void TF_eDoc::gerarTX2NFe(TNFe &rNFe)
{
    rNFe.NFe.clear();
    rNFe.NFe << QStringLiteral("INCLUIR");
    const int empresa = int(empresaNota(rNFe.id_nota));
    if (!Q_Parametros->Active() || Q_Parametros->IsEmpty() || Q_Parametros->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger() != empresa ||
        !Q_ParametrosVendas->Active())
        reabreParametros(empresa);
    auto chave = abre(this, QStringLiteral("SELECT CHAVE_ACESSO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :n"), {{QStringLiteral("n"), rNFe.id_nota}});
    const QString chaveNota = chave->IsEmpty() ? QString() : chave->Fields(0)->AsString().trimmed();

    TQuery q(this);
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.SetText(QString::fromLatin1(kTagsNFe));
    q.ParamByName(QStringLiteral("id_nota"))->SetAsInteger(rNFe.id_nota);
    q.ParamByName(QStringLiteral("impressora_edoc"))->SetAsString(impressoraSelecionadaEDoc());
    // The technical notes in force for the note's company, model and environment.
    const QString ambiente = letraAmbiente();
    const QString modelo = modeloDocumentoNota(rNFe.id_nota);
    const QDateTime agora = DataHoraServidor();
    auto vigente = [&](const char *codigo, double versao) {
        const QDateTime d = dataVigenciaNotaTecnica(QString::fromLatin1(codigo), modelo, empresa, versao, ambiente);
        return d > sys::daysToDateTime(0) && d <= agora ? 1 : 0;
    };
    q.ParamByName(QStringLiteral("NT2020006_110"))->SetAsInteger(vigente("2020.006", 1.10));
    q.ParamByName(QStringLiteral("NT2020006_100"))->SetAsInteger(vigente("2020.006", 1.00));
    q.ParamByName(QStringLiteral("NT2020005_120"))->SetAsInteger(vigente("2020.005", 1.20));
    q.ParamByName(QStringLiteral("hashCSRT"))->SetAsString(chaveNota.size() == 44 ? hashCSRTNota(empresa, chaveNota) : QString());
    q.Open();
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("ID_A03"))->AsString().mid(3).trimmed().isEmpty())
        throw Exception(QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
    rNFe.chave_acesso = q.FieldByName(QStringLiteral("ID_A03"))->AsString().mid(3, 44);
    const bool pessoaFisica = !Q_ParametrosVendas->IsEmpty() && Q_ParametrosVendas->FieldByName(QStringLiteral("TIPO_PESSOA"))->AsString() == QLatin1String("F");
    for (q.First(); !q.Eof(); q.Next()) {
        validarCategoriaNotaEntrada(q.FieldByName(QStringLiteral("tpNF_B11"))->AsInteger(), rNFe.id_nota);
        validarSerieEmitentePessoaFisica(q.FieldByName(QStringLiteral("serie_B07"))->AsInteger(), pessoaFisica);
        adicionarTagsTX2(rNFe.NFe, &q);
        gerarTX2ReferenciasNFe(rNFe.NFe, rNFe.id_nota);
        gerarTX2CobrancaNFe(rNFe.NFe, rNFe.id_nota);
        gerarTX2ExportacaoNFe(rNFe.NFe, rNFe.id_nota);
        gerarTX2ObsContNFe(rNFe.NFe, rNFe.id_nota);
        gerarTX2AutorizacaoXMLNFe(rNFe.NFe, rNFe.id_nota);
    }
    q.Close();
    gerarTX2ItensNFe(rNFe.NFe, rNFe.id_nota);
    gerarTX2PagamentoNFe(rNFe.NFe, rNFe.id_nota);
    incluirEmailNFe(rNFe);
    rNFe.NFe << QStringLiteral("SALVAR");
    gravarTX2Nota(rNFe.id_nota, rNFe.NFe);
}

void TF_eDoc::gerarTX2ItensNFe(QStringList &lista, int id_nota)
{
    // The items with an import declaration ("D") or export data ("E"), asked once for the note
    // instead of once per item.
    QSet<int> comDI, comExportacao;
    auto di = abre(this, QStringLiteral("SELECT 'D', D.ID_ITEM_NOTA FROM NOVRA_NFE.ITEM_NOTA_DI D JOIN NOVRA_NFE.ITEM_NOTA I ON I.ID_ITEM_NOTA = D.ID_ITEM_NOTA "
                                        "WHERE I.ID_NOTA_FISCAL = :n "
                                        "UNION SELECT 'E', X.ID_ITEM_NOTA FROM NOVRA_NFE.ITEM_NOTA_EXPORTACAO X "
                                        "JOIN NOVRA_NFE.ITEM_NOTA I ON I.ID_ITEM_NOTA = X.ID_ITEM_NOTA WHERE I.ID_NOTA_FISCAL = :n "
                                        "UNION SELECT 'E', X.ID_ITEM_NOTA FROM NOVRA_NFE.ITEM_NOTA_EXPORT_INDIRETA X "
                                        "JOIN NOVRA_NFE.ITEM_NOTA I ON I.ID_ITEM_NOTA = X.ID_ITEM_NOTA WHERE I.ID_NOTA_FISCAL = :n"),
                   {{QStringLiteral("n"), id_nota}});
    for (; !di->Eof(); di->Next())
        (di->Fields(0)->AsString() == QLatin1String("D") ? comDI : comExportacao).insert(di->Fields(1)->AsInteger());
    auto q = abre(this, QString::fromLatin1(kTagsNFeItem), {{QStringLiteral("id_nota_fiscal"), id_nota}});
    TField *item = q->FieldByName(QStringLiteral("id_item_nota"));
    for (q->First(); !q->Eof(); q->Next()) {
        lista << QStringLiteral("INCLUIRITEM");
        adicionarTagsTX2(lista, q.get());
        if (comDI.contains(item->AsInteger()))
            gerarTX2DINFe(lista, item->AsInteger());
        if (comExportacao.contains(item->AsInteger())) {
            gerarTX2ExportacaoItemNFe(lista, item->AsInteger());
            gerarTX2ExportacaoIndiretaNFe(lista, item->AsInteger());
        }
        lista << QStringLiteral("SALVARITEM");
    }
}

void TF_eDoc::gerarTX2DINFe(QStringList &lista, int id_item_nota)
{
    auto q = abre(this, QString::fromLatin1(kTagsNFeItemDI), {{QStringLiteral("id_item_nota"), id_item_nota}});
    if (q->IsEmpty())
        return;
    lista << QStringLiteral("INCLUIRPARTE=DI");
    adicionarTagsTX2(lista, q.get());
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
    if (!q->IsEmpty())
        adicionarTagsTX2(lista, q.get());
}

void TF_eDoc::gerarTX2ExportacaoIndiretaNFe(QStringList &lista, int id_item_nota)
{
    auto drawback = abre(this, QStringLiteral("SELECT NUMERO_DRAWBACK FROM NOVRA_NFE.ITEM_NOTA_EXPORTACAO WHERE ID_ITEM_NOTA = :id_item_nota"),
                         {{QStringLiteral("id_item_nota"), id_item_nota}});
    const QString numero = drawback->IsEmpty() ? QString() : drawback->Fields(0)->AsString().trimmed();
    auto q = abre(this,
                  QStringLiteral("SELECT /*PRG#4238*/ X.NUMERO_RE nRE_I53, X.CHAVE_NFE chNFe_I54, "
                                 "TO_CHAR(X.QUANTIDADE_EXPORTADA, 'FM99999999990.0000') qExport_I55, X.ID_ITEM_NOTA id_item_nota "
                                 "FROM NOVRA_NFE.ITEM_NOTA_EXPORT_INDIRETA X WHERE X.ID_ITEM_NOTA = :id_item_nota "
                                 "ORDER BY X.ID_ITEM_NOTA_EXPORT_INDIRETA"),
                  {{QStringLiteral("id_item_nota"), id_item_nota}});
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
    QSet<QString> tipos;
    auto t = abre(this, QStringLiteral("SELECT DISTINCT TIPO FROM NOVRA_NFE.NOTA_FISCAL_REFERENCIA WHERE ID_NOTA_FISCAL = :id_nota"),
                  {{QStringLiteral("id_nota"), id_nota}});
    for (; !t->Eof(); t->Next())
        tipos.insert(t->Fields(0)->AsString());
    for (const Referencia &r : kReferencias) {
        if (!tipos.contains(QString::fromLatin1(r.tipo)))
            continue;
        auto q = abre(this, sqlReferencia(r), {{QStringLiteral("id_nota"), id_nota}});
        grupos(this, lista, QStringLiteral("Nref"), q.get());
    }
}

void TF_eDoc::gerarTX2CobrancaNFe(QStringList &lista, int id_nota)
{
    const QVariant ambiente = Q_Parametros->IsEmpty() ? QVariant(2) : Q_Parametros->FieldByName(QStringLiteral("IDENTIFICACAO_AMBIENTE_NFE"))->Value();
    // The invoice's rows are its instalments of value above zero: none, no invoice.
    auto parcelas = abre(this, QString::fromLatin1(kTagsNFeDuplicatas), {{QStringLiteral("id_nota"), id_nota}});
    if (parcelas->IsEmpty())
        return;
    auto fatura = abre(this, QString::fromLatin1(kTagsNFeFatura), {{QStringLiteral("id_nota"), id_nota}, {QStringLiteral("ambiente"), ambiente}});
    if (fatura->IsEmpty())
        return;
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

void TF_eDoc::gerarTX2PagamentoNFe(QStringList &lista, int id_nota)
{
    // The header writes the indicator as its query spells it; found whatever the case.
    int linhaIndicador = -1;
    for (int i = 0; i < lista.size(); ++i)
        if (lista.at(i).startsWith(QLatin1String("indIntermed_B25c="), Qt::CaseInsensitive)) {
            linhaIndicador = i;
            break;
        }
    QString flag = linhaIndicador >= 0 && lista.at(linhaIndicador).section(QLatin1Char('='), 1).trimmed() == QLatin1String("1") ? QStringLiteral("1")
                                                                                                                                : QStringLiteral("0");
    const QString ambiente = letraAmbiente();
    // The note's company, model, intermediary and kind in one read.
    auto nota = abre(this,
                     QStringLiteral("SELECT NF.CNPJ_INTERMEDIADOR, C.IDENTIFICACAO_PERFIL, NF.TIPO_DOCUMENTO, NF.CODIGO_EMPRESA, NVL(M.CODIGO, '55') "
                                    "FROM NOVRA_NFE.NOTA_FISCAL NF "
                                    "LEFT JOIN NOVRA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = NF.CATEGORIA "
                                    "LEFT JOIN NOVRA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD "
                                    "WHERE NF.ID_NOTA_FISCAL = :n"),
                     {{QStringLiteral("n"), id_nota}});
    const double empresa = nota->IsEmpty() ? 0 : nota->Fields(3)->AsFloat();
    const QString modelo = nota->IsEmpty() ? QStringLiteral("55") : nota->Fields(4)->AsString();
    const QDateTime v100 = dataVigenciaNotaTecnica(QStringLiteral("2020.006"), modelo, empresa, 1.00, ambiente);
    const QDateTime agora = DataHoraServidor();
    static const QDateTime corte(QDate(2021, 1, 1), QTime(0, 0));
    if ((v100 <= corte || agora < v100) && linhaIndicador > 0) {
        lista.removeAt(linhaIndicador);
        flag = QStringLiteral("0");
    }
    const QString cnpjIntermediador = nota->IsEmpty() ? QString() : nota->Fields(0)->AsString();
    const QString perfil = nota->IsEmpty() ? QString() : nota->Fields(1)->AsString();
    const int tipoDocumento = nota->IsEmpty() ? 1 : nota->Fields(2)->AsInteger();
    const int v110 = notaTecnicaVigente(dataVigenciaNotaTecnica(QStringLiteral("2020.006"), modelo, empresa, 1.10, ambiente)) ? 1 : 0;
    const int v120 = notaTecnicaVigente(dataVigenciaNotaTecnica(QStringLiteral("2020.006"), modelo, empresa, 1.20, ambiente)) ? 1 : 0;
    auto partes = abre(this, QString::fromLatin1(kParteNFe),
                       {{QStringLiteral("ID_NOTA_FISCAL"), id_nota},
                        {QStringLiteral("ENVIOU_B25C"), flag},
                        {QStringLiteral("CNPJ_INTERMED"), cnpjIntermediador},
                        {QStringLiteral("V110"), v110},
                        {QStringLiteral("V120"), v120}});
    for (partes->First(); !partes->Eof(); partes->Next()) {
        const int codigo = partes->FieldByName(QStringLiteral("TPAG_YA02"))->AsInteger();
        if (codigo >= 16 && codigo <= 19 && agora < v100) {
            exibirLog(QStringLiteral("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia ") +
                          v100.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral(" para o ambiente de ") + lblAmbiente->Caption() +
                          QLatin1Char('.'),
                      clr::clRed);
            setarSituacaoNFeDigitacao(id_nota);
            throw EAbort();
        }
    }
    grupos(this, lista, QStringLiteral("YA"), partes.get());
    if (flag == QLatin1String("1") && tipoDocumento == 1) {
        auto yb = abre(this, QString::fromLatin1(kParteYB),
                       {{QStringLiteral("ENVIOU_B25C"), flag}, {QStringLiteral("CNPJ_INTERMED"), cnpjIntermediador}, {QStringLiteral("ID_PERFIL"), perfil}});
        grupos(this, lista, QStringLiteral("YB"), yb.get());
    }
}

void TF_eDoc::gravarTX2Nota(int id_nota, const QStringList &tx2)
{
    try {
        TQuery q(this);
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL.SetText(QStringLiteral("UPDATE /*PRG#4118*/ NOVRA_NFE.NOTA_FISCAL SET ARQUIVO_TX2 = :tx2 WHERE ID_NOTA_FISCAL = :id"));
        q.ParamByName(QStringLiteral("tx2"))->SetAsString(tx2.join(QStringLiteral("\r\n")));
        q.ParamByName(QStringLiteral("id"))->SetAsInteger(id_nota);
        q.ExecSQL();
    } catch (const std::exception &) {
        // The stored copy is for reference only; sending goes on without it.
    }
}

double TF_eDoc::gerarNumeroLote(QStringList &lista)
{
    const double numero = ProximoSequencial(QStringLiteral("novra_nfe.sq_numero_lote"));
    lista << QStringLiteral("NumLote=") + QString::number(qint64(numero));
    return numero;
}
