// The CT-e TX2 text against golden files, the lines that come and go with the CT-e's version,
// type, tax regime, environment and taker, and the checks that leave a CT-e out of a batch.
#include "CTeFixture.h"
#include "TestSupport.h"
#include "QueryPlan.h"
#include "edoc/U_eDoc_SQL.h"
#include "oracle/Session.h"

namespace {

class CTeTx2 : public CTeFixture {
protected:
    static QStringList comPrefixo(const QStringList &linhas, const QString &prefixo)
    {
        QStringList achadas;
        for (const QString &l : linhas)
            if (l.startsWith(prefixo, Qt::CaseInsensitive))
                achadas << l;
        return achadas;
    }
};

TEST_F(CTeTx2, CompleteCTeOfAnotherVersionMatchesItsGoldenText)
{
    cteCompleto(1, 101);
    TF_eDoc *f = abaCTe();
    TCTe c;
    c.id_cte = 1;
    f->gerarTX2CTe(c);
    const QString texto = c.CTe.join(QStringLiteral("\n")) + QLatin1Char('\n');
    EXPECT_EQ(texto.toStdString(), golden(QStringLiteral("cte_completo.tx2"), texto).toStdString());
    EXPECT_EQ(c.chave_acesso, chaveCTe(101));
    EXPECT_EQ(campo(1, "ARQUIVO_TX2"), c.CTe.join("\r\n"));
    // Four of the five vehicles, the trailers first; the last line is the taker's addresses.
    EXPECT_EQ(comPrefixo(c.CTe, "placa_334=").size(), 4);
    EXPECT_FALSE(texto.contains("QUI5E55"));
    EXPECT_EQ(c.CTe.last(), "emaildestinatario=cobranca@pagador.com.br,financeiro@pagador.com.br");
    // The hash is the NF-e's: standard Base64 of SHA-1 over the configured code and the key.
    EXPECT_EQ(comPrefixo(c.CTe, "HASHCSRT_476="), QStringList{"HASHCSRT_476=" + TF_eDoc::hashCSRT(QString::fromLatin1(kCsrt), chaveCTe(101))});
}

TEST_F(CTeTx2, Version400BatchHasNoHeaderButDrawsItsNumber)
{
    host("UPDATE NOVRA_NFE.PARAMETROS SET VERSAO_CTE_MODAL = '4.00'");
    cte(1, 102, "4.00");
    host("INSERT INTO NOVRA_FIS.CTE_MOTORISTA (ID_CTE_MOTORISTA, ID_CTE, NOME, CPF) VALUES (1, 1, 'João Motorista', '98765432100')");
    TF_eDoc *f = abaCTe();
    QStringList lote;
    const double primeiro = f->gerarLoteCTe(lote);
    EXPECT_TRUE(lote.isEmpty());
    EXPECT_EQ(f->gerarLoteCTe(lote), primeiro + 1);
    const QStringList linhas = tx2(f, 1);
    const QString texto = linhas.join(QStringLiteral("\n")) + QLatin1Char('\n');
    EXPECT_EQ(texto.toStdString(), golden(QStringLiteral("cte_400.tx2"), texto).toStdString());

    host("UPDATE NOVRA_NFE.PARAMETROS SET VERSAO_CTE_MODAL = '3.00'");
    f->Q_Parametros->Close();
    f->Q_Parametros->Open();
    QStringList cabecalho;
    const double n = f->gerarLoteCTe(cabecalho);
    EXPECT_EQ(cabecalho, QStringList({"incluirenviCTe", QStringLiteral("idLote=%1").arg(qint64(n)), "versao=3.00", "salvarenviCTe"}));
}

TEST_F(CTeTx2, LinesThatComeAndGoWithTheData)
{
    cte(1, 103, "3.00");
    cte(2, 104, "3.00");
    cte(3, 105, "3.00");
    host("UPDATE NOVRA_FIS.CTE SET TIPO_CTE = 2, CHAVE_ACESSO_ANULADO = '17261211222333000181570010000000991000000693', "
         "DATA_DECLARACAO_TOMADOR = TO_DATE('10/12/2026', 'DD/MM/YYYY') WHERE ID_CTE = 2");
    host("UPDATE NOVRA_FIS.CTE SET ICMS_SIMPLES_NACIONAL = 1 WHERE ID_CTE = 3");
    TF_eDoc *f = abaCTe();
    const QStringList normal = tx2(f, 1), anulacao = tx2(f, 2), simples = tx2(f, 3);
    EXPECT_EQ(comPrefixo(normal, "NFAT_637=").size(), 1);
    EXPECT_EQ(comPrefixo(normal, "CST_609="), QStringList{"CST_609=00"});
    // An annulment carries no billing, cargo value nor road lines.
    for (const char *p : {"NFAT_637=", "VORIG_638=", "VLIQ_640=", "VCARGA_671=", "RNTRC_305="})
        EXPECT_TRUE(comPrefixo(anulacao, p).isEmpty()) << p;
    EXPECT_EQ(comPrefixo(anulacao, "CHCTE_509="), QStringList{"CHCTE_509=17261211222333000181570010000000991000000693"});
    EXPECT_EQ(comPrefixo(simples, "INDSN_635="), QStringList{"INDSN_635=1"});
    EXPECT_TRUE(comPrefixo(simples, "CST_").isEmpty());
    // 3.00: the zone offset after the emission time, the vehicle as an observation.
    EXPECT_EQ(comPrefixo(normal, "DHEMI_13="), QStringList{"DHEMI_13=2026-12-15T07:45:00-03:00"});
    EXPECT_TRUE(normal.join("\n").contains("incluirObsCont\nXCAMPO_89=PLACA\nXTEXTO_90=ABC1D23\nsalvarObsCont"));
}

TEST_F(CTeTx2, HomologationNamesTheParties)
{
    cteCompleto(1, 106, "3.00");
    cteCompleto(2, 107, "4.00");
    host("UPDATE NOVRA_FIS.CTE SET EXPEDIDOR_ID_ENTIDADE = NULL WHERE ID_CTE = 2");
    host("UPDATE NOVRA_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 2");
    TF_eDoc *f = abaCTe();
    const QStringList v300 = tx2(f, 1), v400 = tx2(f, 2);
    for (const char *nome : {"XNOME_97=", "XNOME_115=", "XNOME_168=", "XNOME_185=", "XNOME_202="})
        EXPECT_EQ(comPrefixo(v300, nome), QStringList{QString::fromLatin1(nome) + "CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"}) << nome;
    EXPECT_EQ(comPrefixo(v400, "XNOME_97="), QStringList{"XNOME_97=CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"});
    // A shipper that is not there has no name either; the taker keeps its own.
    EXPECT_TRUE(comPrefixo(v400, "XNOME_168=").isEmpty());
    EXPECT_EQ(comPrefixo(v400, "XNOME_42="), QStringList{"XNOME_42=Tomador Pagador SA"});
    EXPECT_EQ(comPrefixo(v400, "CRT_1573="), QStringList{"CRT_1573=3"});
}

TEST_F(CTeTx2, TakerStateRegistrationIndicator)
{
    const struct {
        int papel;
        const char *ie;
        int naoContribuinte;
        const char *esperado;
    } casos[] = {{4, "29.555.666-7", 0, "1"}, {4, " isento ", 0, "2"}, {4, "29.555.666-7", 1, "9"}, {0, "29.111.222-3", 0, "1"}};
    cte(1, 108, "3.00");
    host("UPDATE NOVRA_FIS.CTE SET TOMADOR_ID_ENTIDADE = 605 WHERE ID_CTE = 1");
    TF_eDoc *f = abaCTe();
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.papel) + c.ie);
        host(QStringLiteral("UPDATE NOVRA_FIS.CTE SET TOMADOR_PAPEL = %1 WHERE ID_CTE = 1").arg(c.papel));
        host(QStringLiteral("UPDATE NOVRA_VEN.ENTIDADE SET INSCRICAO_ESTADUAL = :ie, NAO_CONTRIBUINTE_ICMS = %1 WHERE ID_ENTIDADE = 605").arg(c.naoContribuinte),
             {{"ie", QString::fromLatin1(c.ie)}});
        EXPECT_EQ(comPrefixo(tx2(f, 1), "INDIETOMA_1406="), QStringList{QStringLiteral("INDIETOMA_1406=") + c.esperado});
    }
}

TEST_F(CTeTx2, ValidationLeavesOutWhatTheServiceWouldRefuse)
{
    cte(1, 110, "2.00");
    TF_eDoc *f = abaCTe();
    const struct {
        const char *ajuste;
        bool valido;
        const char *linha;
    } casos[] = {
        {"UPDATE NOVRA_FIS.CTE_VEICULO SET CAPACIDADE_KG = 123456", true, nullptr},
        {"UPDATE NOVRA_FIS.CTE_VEICULO SET CAPACIDADE_KG = 1234567", false,
         "ERRO TAG CTe 110.O campo Capacidade (KG) do Veículo ABC1D23 ultrapassou 6 caracteres."},
        {"UPDATE NOVRA_FIS.CTE_VEICULO SET CAPACIDADE_KG = 100, UF = 'PM'", false, "ERRO TAG CTe 110.O campo UF Placa do Veículo ABC1D23 está incorreto."},
        {"UPDATE NOVRA_FIS.CTE_VEICULO SET UF = 'ro'", true, nullptr},
        {"UPDATE NOVRA_FIS.CTE SET ICMS_CST = '20', ICMS_REDUCAO_BASE = 0", false, "ERRO TAG CTe 110.O campo Alíquota Redução ICMS deverá ser preenchido."},
        {"UPDATE NOVRA_FIS.CTE SET ICMS_REDUCAO_BASE = 20, ICMS_VALOR = NULL", false, "ERRO TAG CTe 110.O campo Valor Imposto ICMS deverá ser preenchido."},
        {"UPDATE NOVRA_FIS.CTE SET ICMS_VALOR = 144", true, nullptr},
        {"DELETE FROM NOVRA_FIS.CTE_VEICULO", true, "ERRO CTE: 110. É necessário informar um veículo."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ajuste);
        host(QString::fromLatin1(c.ajuste));
        f->RichProgresso->Clear();
        EXPECT_EQ(f->validaTagsCTe("110", 1), c.valido);
        if (c.linha)
            EXPECT_TRUE(log(f).contains(QString::fromUtf8(c.linha))) << log(f).join('\n').toStdString();
    }
    EXPECT_TRUE(TF_eDoc::ufValida("sp"));
    EXPECT_TRUE(TF_eDoc::ufValida(""));
    EXPECT_FALSE(TF_eDoc::ufValida("PM"));
}

// A batch reads each table once for all its CT-e: each CT-e must still get the text (and the
// stored copy) it gets alone, whatever its neighbours hold, across the batch's parts of fifty.
TEST_F(CTeTx2, BatchGivesEachCTeTheTextItGetsAlone)
{
    cteCompleto(1, 201, "2.00");  // every group, five vehicles (four go)
    cteCompleto(2, 202, "3.00");  // every group, four vehicles as observations
    host("DELETE FROM NOVRA_FIS.CTE_VEICULO WHERE ID_CTE_VEICULO = 25");
    cte(3, 203, "4.00");  // bare, one driver
    host("INSERT INTO NOVRA_FIS.CTE_MOTORISTA (ID_CTE_MOTORISTA, ID_CTE, NOME, CPF) VALUES (31, 3, 'Ana Motorista', '11122233344')");
    cte(4, 204, "3.00");  // no vehicle, a taker without a billing e-mail
    host("DELETE FROM NOVRA_FIS.CTE_VEICULO WHERE ID_CTE = 4");
    host("UPDATE NOVRA_FIS.CTE SET REMETENTE_ID_ENTIDADE = 603 WHERE ID_CTE = 4");
    for (int id = 5; id <= 52; ++id)
        cte(id, 200 + id);
    TF_eDoc *f = abaCTe();

    // Alone, in order; then one batch in another order, the full ones at both ends of a part.
    QHash<int, QStringList> sozinho;
    for (int id = 1; id <= 52; ++id)
        sozinho[id] = tx2(f, id);
    host("UPDATE NOVRA_FIS.CTE SET ARQUIVO_TX2 = NULL");
    std::vector<int> ordem{3, 1};
    for (int id = 5; id <= 52; ++id)
        ordem.push_back(id);
    ordem.insert(ordem.begin() + 49, 2);  // the last of the first part
    ordem.push_back(4);                   // in the second part
    std::vector<TCTe> ctes(ordem.size());
    std::vector<TCTe *> lote;
    for (size_t i = 0; i < ordem.size(); ++i) {
        ctes[i].id_cte = ordem[i];
        lote.push_back(&ctes[i]);
    }
    f->RichProgresso->Clear();
    std::vector<int> prontos;
    f->gerarTX2CTes(lote, [&](TCTe &c) { prontos.push_back(c.id_cte); });
    EXPECT_EQ(prontos, ordem);
    for (const TCTe &c : ctes) {
        SCOPED_TRACE(c.id_cte);
        EXPECT_EQ(c.CTe.join("\n").toStdString(), sozinho.value(c.id_cte).join("\n").toStdString());
        EXPECT_EQ(c.chave_acesso, chaveCTe(200 + c.id_cte));
        EXPECT_EQ(campo(c.id_cte, "ARQUIVO_TX2"), c.CTe.join("\r\n"));
    }
    // The groups that were there, and those that were not.
    const QString completo = ctes[1].CTe.join("\n"), nuCTe = ctes.back().CTe.join("\n");
    for (const char *grupo : {"incluirInfNFe", "incluirInfNF\n", "incluirInfOutros", "incluirComp", "incluirinfQ", "incluirseg", "incluiremiDocAnt",
                              "incluirvalePed", "incluirveic", "incluirmoto"})
        EXPECT_TRUE(completo.contains(QString::fromLatin1(grupo))) << grupo;
    EXPECT_FALSE(nuCTe.contains("incluirObsCont"));
    EXPECT_EQ(ctes.back().CTe.last(), "emaildestinatario=");
    EXPECT_TRUE(log(f).contains("Email não enviado ao Remetente")) << log(f).join('\n').toStdString();
}

// Parts following one another: each part reads with its flags the headers and paper notes the
// part before had, and reads after what that did not foresee (another layout, paper notes), or
// takes no rows from what it read for nothing. Every CT-e's text is the one it gets alone read
// twice (the second time foreseen), whatever came before it.
TEST_F(CTeTx2, PartsAfterOthersGiveEachCTeItsOwnText)
{
    cte(1, 401, "3.00");
    cte(2, 402, "3.00");
    cteCompleto(3, 403, "2.00");  // paper notes and other documents
    cte(4, 404, "4.00");
    cte(5, 405, "3.00");
    cte(6, 406, "2.00");
    cte(7, 407, "4.00");  // a paper note alone
    host("INSERT INTO NOVRA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, SERIE, NUMERO, VALOR_DOCUMENTO) VALUES (7701, 7, 1, '2', 'N-77', 33)");
    cteCompleto(8, 408, "4.00");
    cte(9, 409, " 3.00 ");  // padded: the 3.00 layout
    TF_eDoc *f = abaCTe();

    QHash<int, QStringList> sozinho;
    for (int id = 1; id <= 9; ++id) {
        tx2(f, id);
        sozinho[id] = tx2(f, id);
    }
    // Layouts and paper notes against what the part before had: none of them; both new; one of
    // two layouts and notes read for nothing; a layout and notes not foreseen; all foreseen.
    const std::vector<std::vector<int>> partes{{1, 2}, {3, 4}, {5, 6}, {7}, {8, 7}, {9, 1}};
    for (const std::vector<int> &parte : partes) {
        std::vector<TCTe> ctes(parte.size());
        std::vector<TCTe *> lote;
        for (size_t i = 0; i < parte.size(); ++i) {
            ctes[i].id_cte = parte[i];
            lote.push_back(&ctes[i]);
        }
        f->gerarTX2CTes(lote);
        for (const TCTe &c : ctes) {
            SCOPED_TRACE(c.id_cte);
            EXPECT_EQ(c.CTe.join("\n").toStdString(), sozinho.value(c.id_cte).join("\n").toStdString());
        }
    }
    // The texts differ where the test means them to: the layouts and the notes are each CT-e's.
    EXPECT_NE(sozinho.value(5).filter(QStringLiteral("VERSAO_2=")), sozinho.value(6).filter(QStringLiteral("VERSAO_2=")));
    EXPECT_TRUE(sozinho.value(3).contains(QStringLiteral("incluirInfNF")));
    EXPECT_TRUE(sozinho.value(7).contains(QStringLiteral("incluirInfNF")));
    EXPECT_FALSE(sozinho.value(4).contains(QStringLiteral("incluirInfNF")));
}

// The documents' and vehicles' statements test a row's own flag before the CT-e's layout, and the
// documents are read as NF-e and paper notes apart, each CT-e judged once and its layout read
// only for a document picked up elsewhere; the former texts are kept here as the reference (the
// vehicles' with the layout first, the documents' whole: its rows of each kind, in order, are the
// new statement's, and the columns the new one leaves out are empty in them). Both give the same columns, rows, order and values for CT-e of every layout
// (padded and missing too), of every type and service, documents picked up elsewhere or not (flag
// 1, 0 and empty; at an entity, at none, at a key of none), own, third-party and unmarked
// vehicles, and on the demo. So do the batch's other documents and vehicles, now reached from the
// CT-e's key, and the groups few CT-e have, read for the batch where they were read one CT-e at a
// time (the former texts below).
const char *const kDocumentosAntes =
"SELECT /*PRG#4118*/ D.ID_CTE LOTE, CASE WHEN D.MODELO <> 55 THEN LPAD(D.MODELO, 2, '0') END mod_605,\n"
    "       CASE WHEN D.MODELO <> 55 THEN D.SERIE END serie_132, CASE WHEN D.MODELO <> 55 THEN D.NUMERO END nDoc_133,\n"
    "       CASE WHEN D.MODELO <> 55 THEN TO_CHAR(D.DATA_EMISSAO, 'YYYY-MM-DD') END dEmi_134,\n"
    "       CASE WHEN D.MODELO <> 55 THEN TO_CHAR(D.VALOR_BASE_ICMS, 'FM9999999999990.00') END vBC_135,\n"
    "       CASE WHEN D.MODELO <> 55 THEN TO_CHAR(D.VALOR_ICMS, 'FM9999999999990.00') END vICMS_136,\n"
    "       CASE WHEN D.MODELO <> 55 THEN TO_CHAR(D.VALOR_BASE_ST, 'FM9999999999990.00') END vBCST_137,\n"
    "       CASE WHEN D.MODELO <> 55 THEN TO_CHAR(D.VALOR_ST, 'FM9999999999990.00') END vST_138,\n"
    "       CASE WHEN D.MODELO <> 55 THEN TO_CHAR(D.VALOR_PRODUTOS, 'FM9999999999990.00') END vProd_139,\n"
    "       CASE WHEN D.MODELO <> 55 THEN TO_CHAR(D.VALOR_DOCUMENTO, 'FM9999999999990.00') END vNF_140,\n"
    "       CASE WHEN D.MODELO <> 55 THEN D.CFOP END nCFOP_141,\n"
    "       CASE WHEN TRIM(C.VERSAO_MODAL) NOT IN ('3.00', '4.00') AND D.RETIRADA_DIFERENTE = 1 THEN NOVRA.SO_NUMERO(R.CNPJ_CPF) END cnpj_145,\n"
    "       CASE WHEN TRIM(C.VERSAO_MODAL) NOT IN ('3.00', '4.00') AND D.RETIRADA_DIFERENTE = 1 THEN R.NOME END xNome_147,\n"
    "       CASE WHEN TRIM(C.VERSAO_MODAL) NOT IN ('3.00', '4.00') AND D.RETIRADA_DIFERENTE = 1 THEN R.ENDERECO END xLgr_148,\n"
    "       CASE WHEN TRIM(C.VERSAO_MODAL) NOT IN ('3.00', '4.00') AND D.RETIRADA_DIFERENTE = 1 THEN R.NUMERO END nro_149,\n"
    "       CASE WHEN TRIM(C.VERSAO_MODAL) NOT IN ('3.00', '4.00') AND D.RETIRADA_DIFERENTE = 1 THEN R.BAIRRO END xBairro_151,\n"
    "       CASE WHEN TRIM(C.VERSAO_MODAL) NOT IN ('3.00', '4.00') AND D.RETIRADA_DIFERENTE = 1 THEN R.CODIGO_MUNICIPIO_IBGE END cMun_152,\n"
    "       CASE WHEN TRIM(C.VERSAO_MODAL) NOT IN ('3.00', '4.00') AND D.RETIRADA_DIFERENTE = 1 THEN R.CIDADE END xMun_153,\n"
    "       CASE WHEN TRIM(C.VERSAO_MODAL) NOT IN ('3.00', '4.00') AND D.RETIRADA_DIFERENTE = 1 THEN R.UF END uf_154,\n"
    "       CASE WHEN D.MODELO = 55 THEN D.CHAVE_ACESSO END chave_156, CASE WHEN D.MODELO = 55 THEN D.PIN END pin_157,\n"
    "       D.ID_CTE_DOCUMENTO\n"
    "  FROM NOVRA_FIS.CTE_DOCUMENTO D\n"
    "  JOIN NOVRA_FIS.CTE C ON C.ID_CTE = D.ID_CTE\n"
    "  LEFT JOIN NOVRA_VEN.ENTIDADE R ON R.ID_ENTIDADE = D.RETIRADA_ID_ENTIDADE\n"
    " WHERE D.ID_CTE IN (:LOTE) AND D.MODELO IN (1, 4, 55) AND NVL(C.TIPO_CTE, 0) NOT IN (1, 2) AND NVL(C.TIPO_SERVICO, 0) NOT IN (3, 4)\n"
    " ORDER BY D.ID_CTE, D.ID_CTE_DOCUMENTO";

// A former text as a part of the current one read: each part as the text wrote it, as it writes
// it now, and how often it comes.
struct Troca {
    QString antes, depois;
    int vezes;
};
struct Referencia {
    QString atual;
    QList<Troca> trocas;
};

QList<Referencia> referencias()
{
    const QString layout = QStringLiteral("TRIM(C.VERSAO_MODAL) NOT IN ('3.00', '4.00')");
    const QString terceiro = QStringLiteral("W.TIPO_PROPRIEDADE_VEICULO = 'T'");
    const QString comLayout = QStringLiteral("TRIM(C.VERSAO_MODAL) IN ('3.00', '4.00')");
    const Troca ordem{layout + " AND " + terceiro, terceiro + " AND " + layout, 7};
    // The batch's vehicles were read from their own table by the batch's keys, each column
    // judging its CT-e's layout.
    const Troca lote{QStringLiteral("  FROM NOVRA_FIS.CTE_VEICULO W\n  JOIN NOVRA_FIS.CTE C ON C.ID_CTE = W.ID_CTE\n WHERE W.ID_CTE IN (:LOTE)"
                                    " AND NVL(C.TIPO_CTE, 0) IN (0, 3)\n"),
                     QStringLiteral("  FROM (SELECT /*+ NO_MERGE */ C.ID_CTE, CASE WHEN ") + layout + " THEN 1 WHEN " + comLayout + " THEN 2 END LAYOUT\n"
                         "          FROM NOVRA_FIS.CTE C\n"
                         "         WHERE C.ID_CTE IN (:LOTE) AND NVL(C.TIPO_CTE, 0) IN (0, 3)) C\n"
                         "  JOIN NOVRA_FIS.CTE_VEICULO W ON W.ID_CTE = C.ID_CTE\n",
                     1};
    const Troca outros{terceiro + " AND " + layout, terceiro + " AND C.LAYOUT = 1", 7};
    const Troca outrosSo{layout, QStringLiteral("C.LAYOUT = 1"), 11};
    const Troca com{comLayout, QStringLiteral("C.LAYOUT = 2"), 2};
    return {{edoc_sql::cteVeiculosLote(), {lote, outros, outrosSo, com, ordem}}, {edoc_sql::cteVeiculos(), {ordem}}};
}

// The former texts of the other documents of a batch (read from the documents by the batch's
// keys) and of the groups few CT-e have, read one CT-e at a time, under the presence statement's
// names of the groups.
const char *const kOutrosAntes =
    "SELECT /*PRG#4118*/ D.ID_CTE LOTE, LPAD(D.MODELO, 2, '0') tpDoc_159, CASE WHEN D.MODELO = 99 THEN 'Outros' END descOutros_160, D.NUMERO nDoc_161,\n"
    "       TO_CHAR(D.DATA_EMISSAO, 'YYYY-MM-DD') dEmi_162, TO_CHAR(D.VALOR_DOCUMENTO, 'FM9999999999990.00') vDocFisc_163,\n"
    "       TO_CHAR(D.DATA_PREVISTA_ENTREGA, 'YYYY-MM-DD') dPrev_801, D.ID_CTE_DOCUMENTO\n"
    "  FROM NOVRA_FIS.CTE_DOCUMENTO D\n"
    "  JOIN NOVRA_FIS.CTE C ON C.ID_CTE = D.ID_CTE\n"
    " WHERE D.ID_CTE IN (:LOTE) AND D.MODELO IN (0, 10, 99) AND NVL(C.TIPO_CTE, 0) <> 1 AND NVL(C.TIPO_SERVICO, 0) NOT IN (3, 4)\n"
    " ORDER BY D.ID_CTE, D.ID_CTE_DOCUMENTO";

const struct {
    const char *grupo, *tabela, *sql;
    bool doCTe;  // which CT-e take the group's rows is judged from their flags' row
    const char *linha;  // the group's first line in a text
} kGruposAntes[] = {
    {"COMPONENTES", "CTE_SERVICO_COMPONENTE",
     "SELECT /*PRG#4118*/ SUBSTR(M.DESCRICAO, 1, 15) xNome_231, TO_CHAR(S.VALOR, 'FM9999999999990.00') vComp_232, S.ID_CTE_SERVICO_COMPONENTE\n"
     "  FROM NOVRA_FIS.CTE_SERVICO_COMPONENTE S\n"
     "  JOIN NOVRA_FIS.CTE C ON C.ID_CTE = S.ID_CTE\n"
     "  JOIN NOVRA_FIS.CTE_COMPONENTE_TRANSPORTE T ON T.ID_CTE_COMPONENTE_TRANSPORTE = S.ID_CTE_COMPONENTE_TRANSPORTE\n"
     "  JOIN NOVRA_MAT.MATERIAL M ON M.ID_MATERIAL = T.ID_MATERIAL\n"
     " WHERE S.ID_CTE = :id_cte AND NVL(C.TIPO_CTE, 0) <> 1\n"
     " ORDER BY S.ID_CTE_SERVICO_COMPONENTE",
     false, "incluirComp"},
    {"CARGA", "CTE_CARGA",
     "SELECT /*PRG#4118*/ G.CODIGO_UNIDADE cUnid_274, NVL(TM.TIPO_MEDIDA, G.TIPO_MEDIDA) tpMed_275,\n"
     "       TO_CHAR(G.QUANTIDADE, 'FM999999999990.0000') qCarga_276, G.ID_CTE_CARGA\n"
     "  FROM NOVRA_FIS.CTE_CARGA G\n"
     "  JOIN NOVRA_FIS.CTE C ON C.ID_CTE = G.ID_CTE\n"
     "  LEFT JOIN NOVRA_FIS.V_CTE_TIPO_MEDIDA TM ON TM.CODIGO_UNIDADE = G.CODIGO_UNIDADE\n"
     " WHERE G.ID_CTE = :id_cte AND NVL(C.TIPO_CTE, 0) IN (0, 3)\n"
     " ORDER BY G.ID_CTE_CARGA",
     true, "incluirinfQ"},
    {"SEGURO", "CTE_SEGURO",
     "SELECT /*PRG#4118*/ S.RESPONSAVEL respSeg_299, S.SEGURADORA xSeg_300, S.APOLICE nApol_301,\n"
     "       CASE WHEN NVL(C.TIPO_CTE, 0) = 0 THEN S.AVERBACAO END nAver_302,\n"
     "       CASE WHEN NVL(S.VALOR_CARGA, 0) <> 0 THEN TO_CHAR(S.VALOR_CARGA, 'FM9999999999990.00') END vCarga_675, S.ID_CTE_SEGURO\n"
     "  FROM NOVRA_FIS.CTE_SEGURO S\n"
     "  JOIN NOVRA_FIS.CTE C ON C.ID_CTE = S.ID_CTE\n"
     " WHERE S.ID_CTE = :id_cte AND NVL(C.TIPO_CTE, 0) IN (0, 3) AND TRIM(C.VERSAO_MODAL) NOT IN ('3.00', '4.00')\n"
     " ORDER BY S.ID_CTE_SEGURO",
     false, "incluirseg"},
    {"VALES", "CTE_VALE_PEDAGIO",
     "SELECT /*PRG#4118*/ RPAD(NOVRA.SO_NUMERO(P.CNPJ_FORNECEDOR), 14, ' ') CNPJForn_1002, RPAD(NOVRA.SO_NUMERO(P.CNPJ_PAGADOR), 14, ' ') CNPJPg_1004,\n"
     "       P.NUMERO_COMPRA nCompra_1003, P.ID_CTE_VALE_PEDAGIO\n"
     "  FROM NOVRA_FIS.CTE_VALE_PEDAGIO P\n"
     "  JOIN NOVRA_FIS.CTE C ON C.ID_CTE = P.ID_CTE\n"
     " WHERE P.ID_CTE = :id_cte AND NVL(C.TIPO_CTE, 0) IN (0, 3) AND TRIM(C.VERSAO_MODAL) NOT IN ('3.00', '4.00')\n"
     " ORDER BY P.ID_CTE_VALE_PEDAGIO",
     true, "incluirvalePed"},
};

// Every row of `sql` for the CT-e `ids`, a batch's statement with its keys in place.
// Every CT-e of the demo, by key.
QList<int> ctesDoDemo(TestDatabase &demo)
{
    QList<int> ctes;
    for (const auto &linha : demo.host().connection().execute(QStringLiteral("SELECT ID_CTE FROM NOVRA_FIS.CTE ORDER BY ID_CTE"), {}).result.rows)
        ctes << linha[0].toInt();
    return ctes;
}

db::ExecResult leGrupo(db::Connection &conexao, QString sql, const QList<int> &ids, int id)
{
    QStringList lugares;
    db::ParamList binds{db::Param{QStringLiteral("ID_CTE"), id}};
    for (int i = 0; i < ids.size(); ++i) {
        lugares << QStringLiteral(":L%1").arg(i);
        binds.push_back(db::Param{QStringLiteral("L%1").arg(i), ids[i]});
    }
    sql.replace(QLatin1String("(:LOTE)"), QLatin1Char('(') + lugares.join(QStringLiteral(", ")) + QLatin1Char(')'));
    return conexao.execute(sql, sql.contains(QLatin1String(":id_cte")) ? db::ParamList{binds.front()} : db::ParamList(binds.begin() + 1, binds.end()));
}

// The rows of `linhas` of CT-e `id` (the key column first).
std::vector<std::vector<QVariant>> doCTe(const std::vector<std::vector<QVariant>> &linhas, int id)
{
    std::vector<std::vector<QVariant>> deste;
    for (const auto &linha : linhas)
        if (linha[0].toInt() == id)
            deste.push_back(linha);
    return deste;
}

// The former documents' rows of the batch `ids` against the NF-e's and paper notes' statements,
// CT-e by CT-e: the same, or none in the former where the CT-e's type or service leaves its notes
// out (the new statements read the batch's documents alone; the writer takes none of such a
// CT-e's, which confereTextos checks); the number of rows read.
int confereNotas(db::Connection &conexao, const QList<int> &ids)
{
    const db::ExecResult antes = leGrupo(conexao, QString::fromLatin1(kDocumentosAntes), ids, 0);
    auto coluna = [](const db::ExecResult &r, const QString &nome) {
        for (size_t c = 0; c < r.result.columns.size(); ++c)
            if (r.result.columns[c].name.compare(nome, Qt::CaseInsensitive) == 0)
                return int(c);
        return -1;
    };
    const int modelo = coluna(antes, QStringLiteral("mod_605"));
    EXPECT_GE(modelo, 0);
    int linhas = 0;
    for (const bool nfe : {true, false}) {
        const db::ExecResult agora = leGrupo(conexao, nfe ? edoc_sql::cteNFesLote() : edoc_sql::cteNotasLote(), ids, 0);
        std::vector<int> deAntes;  // each new column's place in the former rows
        for (const db::ColumnInfo &c : agora.result.columns) {
            deAntes.push_back(coluna(antes, c.name));
            EXPECT_GE(deAntes.back(), 0) << qPrintable(c.name);
        }
        std::vector<std::vector<QVariant>> esperadas;
        for (const auto &linha : antes.result.rows) {
            if (linha[size_t(modelo)].isNull() != nfe)
                continue;
            std::vector<QVariant> v;
            for (int c : deAntes)
                v.push_back(c < 0 ? QVariant() : linha[size_t(c)]);
            esperadas.push_back(v);
            for (size_t c = 0; c < linha.size(); ++c)
                if (std::find(deAntes.begin(), deAntes.end(), int(c)) == deAntes.end())
                    EXPECT_TRUE(linha[c].isNull()) << qPrintable(antes.result.columns[c].name) << " left out of " << (nfe ? "NF-e" : "notes");
        }
        for (int id : ids) {
            const auto deAgora = doCTe(agora.result.rows, id), deAntes = doCTe(esperadas, id);
            if (!deAntes.empty() || deAgora.empty())
                EXPECT_EQ(deAgora, deAntes) << (nfe ? "NF-e" : "notes") << " CT-e " << id;
        }
        linhas += int(esperadas.size());
    }
    return linhas;
}

// Each CT-e's rows of a group few CT-e have, read alone by the former statement, against its rows
// of the batch's statement (the key column left out): the same column names, rows and order, or
// for the groups read by their own table's key alone (cargo, toll vouchers) none in the former
// where the CT-e's type or layout leaves them out (confereTextos). The number of rows read. On a
// made set (`feito`) each group must have CT-e it reads rows of and CT-e whose rows in its table
// the former statement leaves out.
int confereGruposRaros(db::Connection &conexao, const QList<int> &ids, bool feito)
{
    int linhas = 0;
    for (const auto &g : kGruposAntes) {
        SCOPED_TRACE(g.grupo);
        const db::ExecResult lote = leGrupo(conexao, edoc_sql::cteGruposLote(QString::fromLatin1(g.grupo)), ids, 0);
        int lidas = 0, deixadas = 0;
        for (int id : ids) {
            const db::ExecResult so = leGrupo(conexao, QString::fromLatin1(g.sql), ids, id);
            EXPECT_EQ(lote.result.columns.size(), so.result.columns.size() + 1);
            for (size_t c = 0; c < so.result.columns.size() && c + 1 < lote.result.columns.size(); ++c)
                EXPECT_EQ(lote.result.columns[c + 1].name, so.result.columns[c].name);
            std::vector<std::vector<QVariant>> doLote;
            for (const auto &linha : lote.result.rows)
                if (linha[0].toInt() == id)
                    doLote.emplace_back(linha.begin() + 1, linha.end());
            if (!g.doCTe || !so.result.rows.empty() || doLote.empty())
                EXPECT_EQ(doLote, so.result.rows) << "CT-e " << id;
            linhas += int(so.result.rows.size());
            const bool temLinhas =
                !conexao.execute(QStringLiteral("SELECT 1 FROM NOVRA_FIS.%1 WHERE ID_CTE = :id").arg(QLatin1String(g.tabela)), {db::Param{QStringLiteral("ID"), id}})
                     .result.rows.empty();
            lidas += !so.result.rows.empty();
            deixadas += temLinhas && so.result.rows.empty();
        }
        if (feito) {
            EXPECT_GT(lidas, 0);
            EXPECT_GT(deixadas, 0);
        }
    }
    return linhas;
}

// The rows compared for every CT-e of `ids`; the number of rows read.
int confereGrupos(db::Connection &conexao, const QList<int> &ids, bool feito)
{
    int linhas = confereNotas(conexao, ids);
    QList<Referencia> lista = referencias();
    lista.push_back({edoc_sql::cteOutrosLote(), {}});
    for (const Referencia &r : lista) {
        QString antes = r.atual == edoc_sql::cteOutrosLote() ? QString::fromLatin1(kOutrosAntes) : r.atual;
        for (const Troca &t : r.trocas) {
            EXPECT_EQ(antes.count(t.depois), t.vezes) << qPrintable(t.depois);
            antes.replace(t.depois, t.antes);
        }
        for (int id : ids) {
            const db::ExecResult a = leGrupo(conexao, antes, ids, id), b = leGrupo(conexao, r.atual, ids, id);
            EXPECT_EQ(a.result.columns.size(), b.result.columns.size());
            for (size_t c = 0; c < std::min(a.result.columns.size(), b.result.columns.size()); ++c)
                EXPECT_EQ(a.result.columns[c].name, b.result.columns[c].name);
            EXPECT_EQ(a.result.rows, b.result.rows) << qPrintable(r.atual.left(60)) << " CT-e " << id;
            linhas += int(b.result.rows.size());
            if (!r.atual.contains(QLatin1String(":id_cte")))
                break;  // a batch's statement reads every CT-e at once
        }
    }
    return linhas + confereGruposRaros(conexao, ids, feito);
}

// Each CT-e's text of a batch of `ids` has one group for each row the former statements give it
// (the documents by kind, cargo, insurance, toll vouchers, components): a CT-e whose type, service
// or layout the former statements left out takes none of the rows the new ones read for it.
void confereTextos(TF_eDoc *f, db::Connection &conexao, const QList<int> &ids)
{
    std::vector<TCTe> ctes(size_t(ids.size()));
    std::vector<TCTe *> lote;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        ctes[size_t(i)].id_cte = ids[i];
        lote.push_back(&ctes[size_t(i)]);
    }
    f->gerarTX2CTes(lote);
    const db::ExecResult documentos = leGrupo(conexao, QString::fromLatin1(kDocumentosAntes), ids, 0);
    for (const TCTe &c : ctes) {
        SCOPED_TRACE(c.id_cte);
        int nfes = 0, notas = 0;
        for (const auto &linha : doCTe(documentos.result.rows, c.id_cte))
            ++(linha[1].isNull() ? nfes : notas);  // mod_605: the model of a paper note
        EXPECT_EQ(c.CTe.count(QStringLiteral("incluirInfNFe")), nfes);
        EXPECT_EQ(c.CTe.count(QStringLiteral("incluirInfNF")), notas);
        for (const auto &g : kGruposAntes)
            EXPECT_EQ(c.CTe.count(QString::fromLatin1(g.linha)), qsizetype(leGrupo(conexao, QString::fromLatin1(g.sql), ids, c.id_cte).result.rows.size()))
                << g.grupo;
    }
}

TEST_F(CTeTx2, DocumentAndVehicleStatementsGiveTheFormerRows)
{
    cteCompleto(1, 201, "2.00");
    cteCompleto(2, 202, "3.00");
    cteCompleto(3, 203, "4.00");
    cteCompleto(4, 204, " 3.00 ");
    cteCompleto(5, 205, QString());
    cte(6, 206, "2.00");
    // A complement and a multimodal CT-e carry no notes; one without type or service does.
    cte(7, 207, "2.00");
    cte(8, 208, "2.00");
    cte(9, 209, "2.00");
    host("UPDATE NOVRA_FIS.CTE SET TIPO_CTE = 1 WHERE ID_CTE = 7");
    host("UPDATE NOVRA_FIS.CTE SET TIPO_SERVICO = 4 WHERE ID_CTE = 8");
    host("UPDATE NOVRA_FIS.CTE SET TIPO_CTE = NULL, TIPO_SERVICO = NULL WHERE ID_CTE = 9");
    // An annulment and a substitute; the groups few CT-e have, and other documents, on these and
    // the bare ones of every type: a unit of cargo the view names and one it does not, insurance
    // with and without a cargo value.
    cte(10, 210, "2.00");
    cte(11, 211, "2.00");
    host("UPDATE NOVRA_FIS.CTE SET TIPO_CTE = 2 WHERE ID_CTE = 10");
    host("UPDATE NOVRA_FIS.CTE SET TIPO_CTE = 3 WHERE ID_CTE = 11");
    cte(12, 212, "   ");  // a blank layout: no toll vouchers
    for (int id = 6; id <= 12; ++id) {
        const int g = id * 100 + 70;
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_SERVICO_COMPONENTE (ID_CTE_SERVICO_COMPONENTE, ID_CTE, ID_CTE_COMPONENTE_TRANSPORTE, VALOR) "
                            "VALUES (%1, %2, %3, %4.5)")
                 .arg(g)
                 .arg(id)
                 .arg(id % 2 + 1)
                 .arg(id * 10));
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_CARGA (ID_CTE_CARGA, ID_CTE, CODIGO_UNIDADE, TIPO_MEDIDA, QUANTIDADE) VALUES (%1, %2, '01', 'PESO', %2.25)")
                 .arg(g + 2)
                 .arg(id));
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_CARGA (ID_CTE_CARGA, ID_CTE, CODIGO_UNIDADE, TIPO_MEDIDA, QUANTIDADE) VALUES (%1, %2, '09', 'PALETES', 12)")
                 .arg(g + 1)
                 .arg(id));
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL, SEGURADORA, APOLICE, AVERBACAO, VALOR_CARGA) "
                            "VALUES (%1, %2, 1, 'Seguradora %2', 'AP-%1', 'AV-%1', %3)")
                 .arg(g)
                 .arg(id)
                 .arg(id % 2 ? QStringLiteral("NULL") : QStringLiteral("0")));
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL, SEGURADORA, APOLICE, VALOR_CARGA) "
                            "VALUES (%1, %2, 4, 'Outra', 'AP-%1', 9000.1)")
                 .arg(g + 1)
                 .arg(id));
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_VALE_PEDAGIO (ID_CTE_VALE_PEDAGIO, ID_CTE, CNPJ_FORNECEDOR, CNPJ_PAGADOR, NUMERO_COMPRA) "
                            "VALUES (%1, %2, '77.888.999/0001-00', NULL, 'VP-%1')")
                 .arg(g)
                 .arg(id));
        for (const int modelo : {99, 0, 10})
            host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, NUMERO, DATA_EMISSAO, VALOR_DOCUMENTO) "
                                "VALUES (%1, %2, %3, 'O%1', TO_DATE('12/12/2026', 'DD/MM/YYYY'), 7.5)")
                     .arg(g + 10 + modelo)
                     .arg(id)
                     .arg(modelo));
    }
    for (int id = 1; id <= 9; ++id) {
        // A document picked up elsewhere, one not, one without the flag; an own vehicle and one unmarked.
        const int d = id * 100 + 50;
        for (const auto &[n, flag] : {std::pair{1, "1"}, {2, "0"}, {3, "NULL"}})
            host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, SERIE, NUMERO, VALOR_DOCUMENTO, RETIRADA_DIFERENTE, "
                                "RETIRADA_ID_ENTIDADE) VALUES (%1, %2, 4, '2', '77%1', 10, %3, 606)")
                     .arg(d + n)
                     .arg(id)
                     .arg(QLatin1String(flag)));
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, CHAVE_ACESSO, RETIRADA_DIFERENTE, RETIRADA_ID_ENTIDADE) "
                            "VALUES (%1, %2, 55, '5226%1', 1, 606)")
                 .arg(d + 4)
                 .arg(id));
    }
    // Picked up elsewhere at no entity and at a key of none: the place's columns empty.
    for (const auto &[documento, entidade] : {std::pair{1191, "NULL"}, {1192, "9999"}}) {
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, CHAVE_ACESSO, RETIRADA_DIFERENTE, RETIRADA_ID_ENTIDADE) "
                            "VALUES (%1, 6, 55, '5226%1', 1, %2)")
                 .arg(documento)
                 .arg(QLatin1String(entidade)));
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, SERIE, NUMERO, VALOR_DOCUMENTO, RETIRADA_DIFERENTE, "
                            "RETIRADA_ID_ENTIDADE) VALUES (%1, 6, 1, '3', '88%1', 10, 1, %2)")
                 .arg(documento + 10)
                 .arg(QLatin1String(entidade)));
    }
    host("UPDATE NOVRA_FIS.CTE_VEICULO SET TIPO_PROPRIEDADE_VEICULO = NULL WHERE ID_CTE_VEICULO IN (13, 33, 53)");
    db::Connection &conexao = database.host().connection();
    const QList<int> ids{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 99};
    EXPECT_GT(confereGrupos(conexao, ids, true), 6 * 5);
    // A batch among other CT-e that have documents and groups of their own.
    EXPECT_GT(confereGrupos(conexao, {2, 4, 6, 9, 11, 99}, false), 0);
    confereTextos(abaCTe(), conexao, QList<int>(ids.begin(), ids.end() - 1));  // all but the CT-e of none
    // The documents of CT-e 7 and 8 are read, and left out of their texts.
    QSet<int> comNotas, lidas;
    for (const auto &linha : leGrupo(conexao, QString::fromLatin1(kDocumentosAntes), ids, 0).result.rows)
        comNotas << linha[0].toInt();
    for (const QString &sql : {edoc_sql::cteNFesLote(), edoc_sql::cteNotasLote()})
        for (const auto &linha : leGrupo(conexao, sql, ids, 0).result.rows)
            lidas << linha[0].toInt();
    EXPECT_EQ(comNotas, (QSet<int>{1, 2, 3, 4, 5, 6, 9}));
    EXPECT_EQ(lidas, (QSet<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The set reaches both sides of each condition: pick-up places and owners written and not.
    auto preenchidas = [&](const QString &sql, const char *coluna) {
        const db::ExecResult r = leGrupo(conexao, sql, ids, 0);
        int c = 0;
        while (c < int(r.result.columns.size()) && r.result.columns[size_t(c)].name.compare(QLatin1String(coluna), Qt::CaseInsensitive) != 0)
            ++c;
        std::pair<int, int> n{0, 0};
        for (const auto &linha : r.result.rows)
            ++(linha.at(size_t(c)).isNull() ? n.second : n.first);
        return n;
    };
    const auto [comRetirada, semRetirada] = preenchidas(edoc_sql::cteNotasLote(), "cnpj_145");
    const auto [nfeComRetirada, nfeSemRetirada] = preenchidas(edoc_sql::cteNFesLote(), "cnpj_145");
    const auto [comDono, semDono] = preenchidas(edoc_sql::cteVeiculosLote(), "xNome_347");
    EXPECT_GT(comRetirada, 0);
    EXPECT_GT(semRetirada, 0);
    EXPECT_GT(nfeComRetirada, 0);
    EXPECT_GT(nfeSemRetirada, 0);
    EXPECT_GT(comDono, 0);
    EXPECT_GT(semDono, 0);

    TestDatabase demo(true);
    const QList<int> ctes = ctesDoDemo(demo);
    ASSERT_FALSE(ctes.isEmpty());
    confereGrupos(demo.host().connection(), ctes, false);
}

// The former texts of a CT-e's previous documents and complements, read one CT-e at a time, and of
// a complement's components, read one complement at a time; the batch's statements must give each
// CT-e's (each complement's) rows of them, in their order.
#define ANTES_DOCS_ANTERIORES                                                                            \
    "SELECT VP.ID_CTE, VP.ID_VIAGEM_PEDIDO, V.EMISSOR_DOC_ANTERIOR_PAPEL PAPEL, VD.CHAVE_ACESSO, 1 DE_VIAGEM\n" \
    "  FROM NOVRA_FIS.CTE_VIAGEM_PEDIDO VP\n"                                                            \
    "  JOIN NOVRA_FIS.VIAGEM_PEDIDO V ON V.ID_VIAGEM_PEDIDO = VP.ID_VIAGEM_PEDIDO\n"                     \
    "  JOIN NOVRA_FIS.VIAGEM_PEDIDO_DOCANTERIOR VD ON VD.ID_VIAGEM_PEDIDO = VP.ID_VIAGEM_PEDIDO\n"        \
    " WHERE VP.ID_CTE = :id_cte\n"                                                                       \
    " UNION ALL\n"                                                                                       \
    "SELECT D.ID_CTE, NULL, NULL, D.CHAVE_ACESSO, 0\n"                                                   \
    "  FROM NOVRA_FIS.CTE_DOCANTERIOR D\n"                                                               \
    " WHERE D.ID_CTE = :id_cte AND NOT EXISTS (SELECT 1 FROM NOVRA_FIS.CTE_VIAGEM_PEDIDO X WHERE X.ID_CTE = D.ID_CTE)"
#define ANTES_PAPEL(papel, c)                                                                                                       \
    "CASE " papel " WHEN 0 THEN V.REM_" c " WHEN 1 THEN V.EXP_" c " WHEN 2 THEN V.REC_" c " WHEN 3 THEN V.DEST_" c " WHEN 4 THEN V.TOM_" c \
    " END"

const struct {
    const char *grupo, *sql;
} kAnterioresAntes[] = {
    {"EMISSORES_ANTERIORES",
     "SELECT /*PRG#4118*/ DISTINCT CNPJ_284, IE_286, UF_287, xNome_288, 1 chave FROM (\n"
     "SELECT NVL(" ANTES_PAPEL("A.PAPEL", "CNPJ") ", " ANTES_PAPEL("A.PAPEL", "CPF") ") CNPJ_284, " ANTES_PAPEL("A.PAPEL", "IE") " IE_286,\n"
     "       " ANTES_PAPEL("A.PAPEL", "UF") " UF_287, " ANTES_PAPEL("A.PAPEL", "NOME") " xNome_288\n"
     "  FROM (" ANTES_DOCS_ANTERIORES ") A\n"
     "  JOIN NOVRA_FIS.V_CTE V ON V.ID_CTE = A.ID_CTE\n"
     " WHERE A.DE_VIAGEM = 1 AND A.PAPEL IS NOT NULL AND A.CHAVE_ACESSO IS NOT NULL AND V.TIPO_SERVICO NOT IN (3, 4)\n"
     " UNION\n"
     "SELECT NVL(NVL(" ANTES_PAPEL("V.EMISSOR_DOC_ANTERIOR_PAPEL", "CNPJ") ", " ANTES_PAPEL("V.EMISSOR_DOC_ANTERIOR_PAPEL", "CPF") "), SUBSTR(A.CHAVE_ACESSO, 7, 14)),\n"
     "       " ANTES_PAPEL("V.EMISSOR_DOC_ANTERIOR_PAPEL", "IE") ", " ANTES_PAPEL("V.EMISSOR_DOC_ANTERIOR_PAPEL", "UF") ",\n"
     "       " ANTES_PAPEL("V.EMISSOR_DOC_ANTERIOR_PAPEL", "NOME") "\n"
     "  FROM (" ANTES_DOCS_ANTERIORES ") A\n"
     "  JOIN NOVRA_FIS.V_CTE V ON V.ID_CTE = A.ID_CTE\n"
     " WHERE A.DE_VIAGEM = 0 AND V.EMISSOR_DOC_ANTERIOR_PAPEL IS NOT NULL AND A.CHAVE_ACESSO IS NOT NULL AND V.TIPO_SERVICO NOT IN (3, 4)\n"
     " UNION\n"
     "SELECT SUBSTR(A.CHAVE_ACESSO, 7, 14), CASE WHEN UPPER(TRIM(EN.INSCRICAO_ESTADUAL)) = 'ISENTO' THEN 'ISENTO' ELSE NOVRA.SO_NUMERO(EN.INSCRICAO_ESTADUAL) END,\n"
     "       EN.UF, EN.NOME\n"
     "  FROM (" ANTES_DOCS_ANTERIORES ") A\n"
     "  JOIN NOVRA_FIS.V_CTE V ON V.ID_CTE = A.ID_CTE\n"
     "  JOIN NOVRA_VEN.ENTIDADE EN ON NOVRA.SO_NUMERO(EN.CNPJ_CPF) = SUBSTR(A.CHAVE_ACESSO, 7, 14)\n"
     " WHERE V.EMISSOR_DOC_ANTERIOR_PAPEL IS NULL AND A.CHAVE_ACESSO IS NOT NULL AND V.TIPO_SERVICO NOT IN (3, 4)\n"
     ") ORDER BY CNPJ_284"},
    {"ANTERIORES",
     "SELECT /*PRG#4118*/ A.CHAVE_ACESSO chCTe_1410, A.CHAVE_ACESSO chave FROM (" ANTES_DOCS_ANTERIORES ") A\n"
     "  JOIN NOVRA_FIS.CTE C ON C.ID_CTE = A.ID_CTE\n"
     " WHERE NVL(C.TIPO_SERVICO, 0) NOT IN (3, 4) AND A.CHAVE_ACESSO IS NOT NULL\n"
     " ORDER BY A.ID_VIAGEM_PEDIDO, A.CHAVE_ACESSO"},
    {"MULTIMODAIS",
     "SELECT /*PRG#4118*/ A.CHAVE_ACESSO ChCTeMultimodal_1415, A.CHAVE_ACESSO chave FROM (" ANTES_DOCS_ANTERIORES ") A\n"
     "  JOIN NOVRA_FIS.CTE C ON C.ID_CTE = A.ID_CTE\n"
     " WHERE NVL(C.TIPO_SERVICO, 0) = 4 AND A.CHAVE_ACESSO IS NOT NULL\n"
     " ORDER BY A.ID_VIAGEM_PEDIDO, A.CHAVE_ACESSO"},
    {"COMPLEMENTOS",
     "SELECT /*PRG#4118*/ chave_467, chCTE_1414, id_cte_complemento FROM (\n"
     "SELECT K.CHAVE_ACESSO chave_467, NULL chCTE_1414, K.ID_CTE_COMPLEMENTO id_cte_complemento, 0 ORDEM\n"
     "  FROM NOVRA_FIS.CTE_COMPLEMENTO K\n"
     "  JOIN NOVRA_FIS.CTE C ON C.ID_CTE = K.ID_CTE\n"
     " WHERE K.ID_CTE = :id_cte AND NVL(C.TIPO_CTE, 0) = 1\n"
     " UNION ALL\n"
     "SELECT NULL, C.CHAVE_ACESSO_COMPLEMENTO, NULL, 1\n"
     "  FROM NOVRA_FIS.CTE C\n"
     " WHERE C.ID_CTE = :id_cte AND NVL(C.TIPO_CTE, 0) = 1 AND TO_NUMBER(SUBSTR(TRIM(C.VERSAO_MODAL), 1, 1)) >= 4\n"
     ") ORDER BY ORDEM, id_cte_complemento"},
};
const char *const kComponentesComplementoAntes =
    "SELECT /*PRG#4118*/ M.DESCRICAO xNome_471, TO_CHAR(K.VALOR, 'FM9999999999990.00') vComp_472, K.ID_CTE_COMPLEMENTO_COMPONENTE\n"
    "  FROM NOVRA_FIS.CTE_COMPLEMENTO_COMPONENTE K\n"
    "  LEFT JOIN NOVRA_MAT.MATERIAL M ON M.ID_MATERIAL = K.ID_MATERIAL\n"
    " WHERE K.ID_CTE_COMPLEMENTO = :id_cte_complemento\n"
    " ORDER BY K.ID_CTE_COMPLEMENTO_COMPONENTE";

// The rows of `lote` (a batch's reading) whose first column is `chave`, that column left out.
std::vector<std::vector<QVariant>> semChave(const db::ExecResult &lote, int chave)
{
    std::vector<std::vector<QVariant>> linhas;
    for (const auto &linha : lote.result.rows)
        if (linha[0].toInt() == chave)
            linhas.emplace_back(linha.begin() + 1, linha.end());
    return linhas;
}

// The batch `ids` against the former statements, CT-e by CT-e and complement by complement: the
// same column names (the key first), rows and order. The CT-e (and complements) read rows of, by
// group.
std::map<QString, int> confereAnteriores(db::Connection &conexao, const QList<int> &ids)
{
    std::map<QString, int> comLinhas;
    auto mesmasColunas = [](const db::ExecResult &lote, const db::ExecResult &so) {
        EXPECT_EQ(lote.result.columns.size(), so.result.columns.size() + 1);
        for (size_t c = 0; c < so.result.columns.size() && c + 1 < lote.result.columns.size(); ++c)
            EXPECT_EQ(lote.result.columns[c + 1].name, so.result.columns[c].name);
    };
    for (const auto &g : kAnterioresAntes) {
        SCOPED_TRACE(g.grupo);
        const db::ExecResult lote = leGrupo(conexao, edoc_sql::cteGruposLote(QString::fromLatin1(g.grupo)), ids, 0);
        for (int id : ids) {
            const db::ExecResult so = leGrupo(conexao, QString::fromLatin1(g.sql), ids, id);
            mesmasColunas(lote, so);
            EXPECT_EQ(semChave(lote, id), so.result.rows) << "CT-e " << id;
            comLinhas[QString::fromLatin1(g.grupo)] += !so.result.rows.empty();
        }
    }
    const db::ExecResult componentes = leGrupo(conexao, edoc_sql::cteGruposLote(QStringLiteral("COMPONENTES_COMPLEMENTO")), ids, 0);
    for (const auto &linha : leGrupo(conexao, QStringLiteral("SELECT K.ID_CTE, K.ID_CTE_COMPLEMENTO FROM NOVRA_FIS.CTE_COMPLEMENTO K WHERE K.ID_CTE IN (:LOTE)"), ids, 0)
                                 .result.rows) {
        const int complemento = linha[1].toInt();
        const db::ExecResult so = conexao.execute(QString::fromLatin1(kComponentesComplementoAntes), {db::Param{QStringLiteral("ID_CTE_COMPLEMENTO"), complemento}});
        mesmasColunas(componentes, so);
        EXPECT_EQ(semChave(componentes, complemento), so.result.rows) << "complement " << complemento;
        comLinhas[QStringLiteral("COMPONENTES_COMPLEMENTO")] += !so.result.rows.empty();
    }
    return comLinhas;
}

// Previous documents and complements, read for the batch where they were read one CT-e at a time:
// the former statements' rows for CT-e of every kind (own documents with a role, with none, with
// one outside the five; trip orders of several roles beside own documents; multimodal and
// intermediate services; complements of a complement CT-e of both layouts, their components, and
// a normal CT-e's left out), on a made set and the demo, both servers; a batch of them writes
// each CT-e's text as it is written alone.
TEST_F(CTeTx2, PreviousDocumentsAndComplementsGiveTheFormerRows)
{
    cteCompleto(1, 201, "2.00");  // own previous documents (the complete CT-e have two)
    cteCompleto(2, 202, "3.00");
    cteCompleto(3, 203, "2.00");
    cteCompleto(4, 204, "2.00");
    cteCompleto(5, 205, "2.00");
    cteCompleto(6, 206, "2.00");
    host("UPDATE NOVRA_FIS.CTE SET EMISSOR_DOC_ANTERIOR_PAPEL = 0 WHERE ID_CTE = 1");
    host("UPDATE NOVRA_FIS.CTE SET EMISSOR_DOC_ANTERIOR_PAPEL = 7 WHERE ID_CTE = 3");  // outside the five roles
    host("UPDATE NOVRA_FIS.CTE SET TIPO_SERVICO = 4 WHERE ID_CTE = 5");
    host("UPDATE NOVRA_FIS.CTE SET TIPO_SERVICO = 3 WHERE ID_CTE = 6");
    // CT-e 4: two trip orders of its own (roles 1 and 3, one without a role), which stand for its own documents.
    for (const auto &[viagem, papel, chave] : {std::tuple{801, "1", "52260211222333000181570010000008011000080117"},
                                               {802, "3", "52260211222333000181570010000008021000080217"}, {803, "NULL", "52260211222333000181570010000008031000080317"}}) {
        host(QStringLiteral("INSERT INTO NOVRA_FIS.VIAGEM_PEDIDO (ID_VIAGEM_PEDIDO, EMISSOR_DOC_ANTERIOR_PAPEL) VALUES (%1, %2)").arg(viagem).arg(QLatin1String(papel)));
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE, ID_VIAGEM_PEDIDO) VALUES (%1, 4, %2)").arg(viagem + 100).arg(viagem));
        host(QStringLiteral("INSERT INTO NOVRA_FIS.VIAGEM_PEDIDO_DOCANTERIOR (ID_VIAGEM_PEDIDO_DOCANTERIOR, ID_VIAGEM_PEDIDO, CHAVE_ACESSO) VALUES (%1, %2, '%3')")
                 .arg(viagem + 200)
                 .arg(viagem)
                 .arg(QLatin1String(chave)));
    }
    // Complements: CT-e 7 (a complement, 2.00) two, one with components; CT-e 8 (a complement,
    // 4.00: the complemented key too) one; CT-e 9 (normal) one, left out.
    cte(7, 207, "2.00");
    cte(8, 208, "4.00");
    cte(9, 209, "2.00");
    host("UPDATE NOVRA_FIS.CTE SET TIPO_CTE = 1, CHAVE_ACESSO_COMPLEMENTO = '52260211222333000181570010000009991000099917' WHERE ID_CTE IN (7, 8)");
    for (const auto &[complemento, id] : {std::pair{711, 7}, {712, 7}, {811, 8}, {911, 9}})
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_COMPLEMENTO (ID_CTE_COMPLEMENTO, ID_CTE, CHAVE_ACESSO) VALUES (%1, %2, '5226%1')").arg(complemento).arg(id));
    for (const auto &[componente, complemento, material] : {std::tuple{7121, 712, "902"}, {7122, 712, "901"}, {7123, 712, "NULL"}, {8111, 811, "901"}, {9111, 911, "902"}})
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_COMPLEMENTO_COMPONENTE (ID_CTE_COMPLEMENTO_COMPONENTE, ID_CTE_COMPLEMENTO, ID_MATERIAL, VALOR) VALUES (%1, %2, %3, %1.5)")
                 .arg(componente)
                 .arg(complemento)
                 .arg(QLatin1String(material)));
    db::Connection &conexao = database.host().connection();
    const QList<int> ids{1, 2, 3, 4, 5, 6, 7, 8, 9, 99};
    const std::map<QString, int> comLinhas = confereAnteriores(conexao, ids);
    // Each group has CT-e it reads rows of: issuers of 1-4, documents of 1-4, multimodal 5,
    // complements of 7 and 8 (two and one rows, the latter's key too), components of 712, 811 and
    // 911 (read, never written: CT-e 9 writes no complement).
    const std::map<QString, int> esperadas{{QStringLiteral("EMISSORES_ANTERIORES"), 4}, {QStringLiteral("ANTERIORES"), 4}, {QStringLiteral("MULTIMODAIS"), 1},
                                           {QStringLiteral("COMPLEMENTOS"), 2}, {QStringLiteral("COMPONENTES_COMPLEMENTO"), 3}};
    EXPECT_EQ(comLinhas, esperadas);
    confereAnteriores(conexao, {4, 9, 1});  // a batch in another order

    // The texts of a batch of them, each as the CT-e gets it alone.
    TF_eDoc *f = abaCTe();
    QHash<int, QStringList> sozinho;
    for (int id = 1; id <= 9; ++id)
        sozinho[id] = tx2(f, id);
    std::vector<TCTe> ctes(9);
    std::vector<TCTe *> lote;
    for (int i = 0; i < 9; ++i) {
        ctes[size_t(i)].id_cte = 9 - i;
        lote.push_back(&ctes[size_t(i)]);
    }
    f->gerarTX2CTes(lote);
    for (const TCTe &c : ctes) {
        SCOPED_TRACE(c.id_cte);
        EXPECT_EQ(c.CTe.join("\n").toStdString(), sozinho.value(c.id_cte).join("\n").toStdString());
    }
    EXPECT_EQ(sozinho.value(4).count(QStringLiteral("incluiridDocAntEle")), 3);
    EXPECT_EQ(sozinho.value(5).count(QStringLiteral("incluirinfCTeMultimodal")), 2);
    EXPECT_EQ(sozinho.value(7).count(QStringLiteral("incluirinfCTeComp")), 2);
    EXPECT_EQ(sozinho.value(7).count(QStringLiteral("incluircompComp")), 3);
    EXPECT_EQ(sozinho.value(8).count(QStringLiteral("incluirinfCTeComp")), 2);
    EXPECT_EQ(sozinho.value(9).count(QStringLiteral("incluirinfCTeComp")), 0);

    TestDatabase demo(true);
    const QList<int> doDemo = ctesDoDemo(demo);
    ASSERT_FALSE(doDemo.isEmpty());
    confereAnteriores(demo.host().connection(), doDemo);
}

// The header's interstate sharing columns test the destination rate for Null before reading its
// text as a number; the former test, kept here as the reference, read it first. Every layout's
// batch header gives the former's columns and rows (by CT-e: the header has no order of its own)
// for rates missing, nought, positive, negative, padded and with decimals, and on the demo; a
// rate that is no number (a point where the session reads a comma) fails both alike.
const char *const kDifaAntes = "CASE WHEN NVL(TO_NUMBER(V.DIFA_ALIQUOTA_UF_DESTINO), 0) > 0 THEN ";
const char *const kDifaAgora = "CASE WHEN V.DIFA_ALIQUOTA_UF_DESTINO IS NOT NULL AND NVL(TO_NUMBER(V.DIFA_ALIQUOTA_UF_DESTINO), 0) > 0 THEN ";

// The rows of `r` by their key (the first column), each row's values as text.
std::map<int, QStringList> porCTe(const db::ExecResult &r)
{
    std::map<int, QStringList> linhas;
    for (const auto &linha : r.result.rows) {
        QStringList valores;
        for (const QVariant &v : linha)
            valores << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        linhas[linha.at(0).toInt()] = valores;
    }
    return linhas;
}

// The former and the present header of every layout on the batch `ids`; the CT-e with the sharing's
// columns filled.
QSet<int> confereCabecalhos(db::Connection &conexao, const QList<int> &ids)
{
    QSet<int> comPartilha;
    for (const char *versao : {"2.00", "3.00", "4.00"}) {
        SCOPED_TRACE(versao);
        const QString agora = edoc_sql::cteCabecalhoLote(QString::fromLatin1(versao));
        QString antes = agora;
        antes.replace(QLatin1String(kDifaAgora), QLatin1String(kDifaAntes));
        EXPECT_EQ(agora.count(QLatin1String(kDifaAgora)), 8);
        EXPECT_EQ(antes.count(QLatin1String(kDifaAntes)), 8);
        const db::ExecResult a = leGrupo(conexao, antes, ids, 0), b = leGrupo(conexao, agora, ids, 0);
        EXPECT_EQ(a.result.columns.size(), b.result.columns.size());
        for (size_t c = 0; c < std::min(a.result.columns.size(), b.result.columns.size()); ++c)
            EXPECT_EQ(a.result.columns[c].name.toUpper().toStdString(), b.result.columns[c].name.toUpper().toStdString());
        EXPECT_EQ(a.result.rows.size(), size_t(ids.size()) - (ids.contains(99) ? 1 : 0));
        const std::map<int, QStringList> la = porCTe(a), lb = porCTe(b);
        EXPECT_EQ(la, lb);
        int coluna = 0;
        while (coluna < int(b.result.columns.size()) && b.result.columns[size_t(coluna)].name.compare(QLatin1String("vBCUFFim_676"), Qt::CaseInsensitive) != 0)
            ++coluna;
        for (const auto &[id, valores] : lb)
            if (valores.value(coluna) != QLatin1String("<null>"))
                comPartilha << id;
    }
    return comPartilha;
}

TEST_F(CTeTx2, HeaderStatementsGiveTheFormerRows)
{
    // Each CT-e's destination rate; the sharing's columns go where it is over nought.
    const struct {
        int id;
        const char *versao, *aliquota;
        bool partilha;
    } casos[] = {{1, "2.00", nullptr, false}, {2, "3.00", "0", false},    {3, "4.00", "12", true},   {4, "2.00", "12,5", true},
                 {5, "3.00", " 7 ", true},    {6, "4.00", "-3", false},   {7, "2.00", "0,00", false}, {8, " 3.00 ", "4", true}};
    QList<int> ids;
    QSet<int> esperados;
    for (const auto &c : casos) {
        cteCompleto(c.id, 500 + c.id, QString::fromLatin1(c.versao));
        host(QStringLiteral("UPDATE NOVRA_FIS.CTE SET DIFA_ALIQUOTA_UF_DESTINO = :a, DIFA_BASE = 1500, DIFA_ALIQUOTA_INTERESTADUAL = 12, "
                            "DIFA_PERCENTUAL_PARTILHA = 100, DIFA_VALOR_UF_FIM = 30, DIFA_VALOR_UF_INICIO = 0, DIFA_PERCENTUAL_FCP = 2, "
                            "DIFA_VALOR_FCP = 30 WHERE ID_CTE = %1")
                 .arg(c.id),
             {{"a", c.aliquota ? QVariant(QString::fromLatin1(c.aliquota)) : QVariant()}});
        ids << c.id;
        if (c.partilha)
            esperados << c.id;
    }
    ids << 99;  // no CT-e
    db::Connection &conexao = database.host().connection();
    EXPECT_EQ(confereCabecalhos(conexao, ids), esperados);

    // A rate that is no number: both fail, with the same message.
    host("UPDATE NOVRA_FIS.CTE SET DIFA_ALIQUOTA_UF_DESTINO = '1.5' WHERE ID_CTE = 2");
    const QString agora = edoc_sql::cteCabecalhoLote(QStringLiteral("3.00"));
    QString antes = agora;
    antes.replace(QLatin1String(kDifaAgora), QLatin1String(kDifaAntes));
    auto falha = [&](const QString &sql) {
        try {
            leGrupo(conexao, sql, {2}, 0);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    const QString erro = falha(antes);
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(falha(agora).toStdString(), erro.toStdString());

    TestDatabase demo(true);
    const QList<int> ctes = ctesDoDemo(demo);
    ASSERT_FALSE(ctes.isEmpty());
    confereCabecalhos(demo.host().connection(), ctes);
}

// The former counts of the batch's previous documents and complements, a count subquery per CT-e
// and group, kept as the reference of the flags now read.
const char *const kContasAntes =
    "SELECT /*PRG#4118*/ C.ID_CTE LOTE, C.CODIGO_EMPRESA, C.CHAVE_ACESSO, C.VERSAO_MODAL,\n"
    "       (SELECT COUNT(*) FROM NOVRA_FIS.CTE_DOCANTERIOR X WHERE X.ID_CTE = C.ID_CTE)\n"
    "         + (SELECT COUNT(*) FROM NOVRA_FIS.CTE_VIAGEM_PEDIDO X WHERE X.ID_CTE = C.ID_CTE) ANTERIORES,\n"
    "       (SELECT COUNT(*) FROM NOVRA_FIS.CTE_COMPLEMENTO X WHERE X.ID_CTE = C.ID_CTE) + CASE WHEN NVL(C.TIPO_CTE, 0) = 1 THEN 1 ELSE 0 END COMPLEMENTOS\n"
    "  FROM NOVRA_FIS.CTE C\n"
    " WHERE C.ID_CTE IN (:LOTE)";

// Each CT-e's counts (or flags) of the batch `ids` by its key read by `sql`, as whole numbers.
std::map<int, std::map<QString, int>> contasDoLote(db::Connection &conexao, const QList<int> &ids, const QString &sql = edoc_sql::ctePresencaLote())
{
    const db::ExecResult r = leGrupo(conexao, sql, ids, 0);
    std::map<int, std::map<QString, int>> contas;
    for (const auto &linha : r.result.rows)
        for (size_t c = 0; c < r.result.columns.size(); ++c)
            for (const char *nome : {"ANTERIORES", "COMPLEMENTOS", "PAPEIS"})
                if (r.result.columns[c].name.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
                    contas[linha[0].toInt()][QLatin1String(nome)] = linha[c].toInt();
    return contas;
}

// Each CT-e whose paper notes or other documents the batch's statements read has documents other
// than NF-e flagged (a part none of whose CT-e has any reads neither), and each has previous
// documents and complements flagged where the former statement counted some; the rows read.
int confereDocumentosContados(db::Connection &conexao, const QList<int> &ids)
{
    const auto contas = contasDoLote(conexao, ids);
    const auto antes = contasDoLote(conexao, ids, QString::fromLatin1(kContasAntes));
    EXPECT_EQ(contas.size(), antes.size());
    for (const auto &[id, conta] : antes)
        for (const auto &[grupo, n] : conta)
            EXPECT_EQ(contas.at(id).at(grupo), n > 0 ? 1 : 0) << "CT-e " << id << " " << qPrintable(grupo);
    int lidos = 0;
    for (const QString &sql : {edoc_sql::cteNotasLote(), edoc_sql::cteOutrosLote()})
        for (const auto &linha : leGrupo(conexao, sql, ids, 0).result.rows) {
            ++lidos;
            const auto c = contas.find(linha[0].toInt());
            EXPECT_TRUE(c != contas.end() && c->second.at(QStringLiteral("PAPEIS")) > 0) << "CT-e " << linha[0].toInt() << " " << qPrintable(sql.left(60));
        }
    return lidos;
}

// A batch's flags, each CT-e's own whatever the CT-e outside the batch hold: previous documents
// (its own and its trip orders'), complements (always for a complement CT-e) and documents other
// than NF-e; on a made set and the demo, both servers.
TEST_F(CTeTx2, BatchCountsAreEachCTesOwn)
{
    for (int id = 1; id <= 8; ++id)
        cte(id, 200 + id, "2.00");
    host("UPDATE NOVRA_FIS.CTE SET TIPO_CTE = 1 WHERE ID_CTE IN (4, 6)");
    host("UPDATE NOVRA_FIS.CTE SET TIPO_CTE = NULL WHERE ID_CTE = 7");
    // Own previous documents: CT-e 1 one, CT-e 2 three, CT-e 8 (outside the batch) two.
    int n = 500;
    for (const auto &[id, quantos] : {std::pair{1, 1}, {2, 3}, {8, 2}})
        for (int i = 0; i < quantos; ++i, ++n)
            host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_DOCANTERIOR (ID_CTE_DOCANTERIOR, ID_CTE, CHAVE_ACESSO) VALUES (%1, %2, '52%1')").arg(n).arg(id));
    // Trip orders: CT-e 2 two, CT-e 3 one, CT-e 8 one.
    for (const auto &[id, quantos] : {std::pair{2, 2}, {3, 1}, {8, 1}})
        for (int i = 0; i < quantos; ++i, ++n) {
            host(QStringLiteral("INSERT INTO NOVRA_FIS.VIAGEM_PEDIDO (ID_VIAGEM_PEDIDO, EMISSOR_DOC_ANTERIOR_PAPEL) VALUES (%1, 0)").arg(n));
            host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE, ID_VIAGEM_PEDIDO) VALUES (%1, %2, %1)").arg(n + 1000).arg(id));
        }
    // Complements: CT-e 4 (a complement) two, CT-e 5 (normal) one, CT-e 8 three; CT-e 6 is a
    // complement without rows.
    for (const auto &[id, quantos] : {std::pair{4, 2}, {5, 1}, {8, 3}})
        for (int i = 0; i < quantos; ++i, ++n)
            host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_COMPLEMENTO (ID_CTE_COMPLEMENTO, ID_CTE, CHAVE_ACESSO) VALUES (%1, %2, '52%1')").arg(n).arg(id));
    // Documents: CT-e 1 two paper notes (models 1 and 4) and an NF-e, CT-e 2 another document (99)
    // and an NF-e, CT-e 3 an NF-e alone, CT-e 5 other documents of models 0 and 10, CT-e 6 one of
    // an unknown model, CT-e 8 one of each kind.
    for (const auto &[id, modelo] : {std::pair{1, 1}, {1, 4}, {1, 55}, {2, 99}, {2, 55}, {3, 55}, {5, 0}, {5, 10}, {6, 57}, {8, 4}, {8, 99}, {8, 55}})
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, NUMERO) VALUES (%1, %2, %3, 'D%1')").arg(n++).arg(id).arg(modelo));

    db::Connection &conexao = database.host().connection();
    const QList<int> lote{1, 2, 3, 4, 5, 6, 7, 99};
    // The counts the rows above make; each is read as a flag.
    std::map<int, std::map<QString, int>> esperadas{
        {1, {{"ANTERIORES", 1}, {"COMPLEMENTOS", 0}, {"PAPEIS", 2}}},     {2, {{"ANTERIORES", 3 + 2}, {"COMPLEMENTOS", 0}, {"PAPEIS", 1}}},
        {3, {{"ANTERIORES", 1}, {"COMPLEMENTOS", 0}, {"PAPEIS", 0}}},     {4, {{"ANTERIORES", 0}, {"COMPLEMENTOS", 2 + 1}, {"PAPEIS", 0}}},
        {5, {{"ANTERIORES", 0}, {"COMPLEMENTOS", 1}, {"PAPEIS", 2}}},     {6, {{"ANTERIORES", 0}, {"COMPLEMENTOS", 1}, {"PAPEIS", 0}}},
        {7, {{"ANTERIORES", 0}, {"COMPLEMENTOS", 0}, {"PAPEIS", 0}}}};
    for (auto &[id, contas] : esperadas)
        for (auto &[grupo, n] : contas)
            n = n > 0 ? 1 : 0;
    EXPECT_EQ(contasDoLote(conexao, lote), esperadas);
    EXPECT_GT(confereDocumentosContados(conexao, lote), 0);
    // In a batch, a CT-e's one document of another kind among CT-e of NF-e alone is written.
    std::vector<TCTe> ctes(3);
    std::vector<TCTe *> doLote;
    for (size_t i = 0; i < ctes.size(); ++i) {
        ctes[i].id_cte = int(i) + 2;  // 2, 3, 4
        doLote.push_back(&ctes[i]);
    }
    abaCTe()->gerarTX2CTes(doLote);
    EXPECT_EQ(ctes[0].CTe.count(QStringLiteral("incluirInfOutros")), 1);
    EXPECT_EQ(ctes[0].CTe.count(QStringLiteral("incluirInfNFe")), 1);
    EXPECT_EQ(ctes[1].CTe.count(QStringLiteral("incluirInfOutros")) + ctes[1].CTe.count(QStringLiteral("incluirInfNF")), 0);

    TestDatabase demo(true);
    const QList<int> doDemo = ctesDoDemo(demo);
    ASSERT_FALSE(doDemo.isEmpty());
    confereDocumentosContados(demo.host().connection(), doDemo);
}

// The plan of a batch's statement bound as the writer binds the batch (fifty places, the unused Null).
static QStringList planoDoLote(db::Connection &conexao, QString sql, int ctes)
{
    QStringList lugares;
    db::ParamList binds;
    for (int i = 0; i < 50; ++i) {
        lugares << QStringLiteral(":LOTE_%1").arg(i);
        binds.push_back(db::Param{QStringLiteral("LOTE_%1").arg(i), i < ctes ? QVariant(i + 1) : QVariant(QMetaType(QMetaType::Int))});
    }
    return dynamic_cast<oracle::Session &>(conexao).queryPlan(sql.replace(QLatin1String("(:LOTE)"), QLatin1Char('(') + lugares.join(QStringLiteral(", ")) + QLatin1Char(')')),
                                                              binds);
}

// A batch's counts: no group's table is read whole (the complements were, once per CT-e), the
// documents counted (paper notes and others) sought by their CT-e's index; the groups read for
// every batch (components, cargo, insurance, toll vouchers, vehicles and drivers) are not counted
// at all (their batch readings say which CT-e have them). Each group's batch reading seeks its
// rows by their CT-e.
TEST_F(CTeTx2, BatchCountsSeekEveryGroupByItsCTe)
{
    cteCompleto(1, 201, "2.00");
    cte(2, 202);
    const QStringList plano = planoDoLote(database.host().connection(), edoc_sql::ctePresencaLote(), 2);
    const QString texto = plano.join(QLatin1Char('\n'));
    EXPECT_TRUE(planReadsWhole(plano).isEmpty()) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QLatin1String("IX_CTE_COMPLEMENTO_CTE"), Qt::CaseInsensitive)) << qPrintable(texto);
    for (const char *tabela : {"CTE_VEICULO", "CTE_MOTORISTA", "CTE_SERVICO_COMPONENTE", "CTE_CARGA", "CTE_SEGURO", "CTE_VALE_PEDAGIO"})
        EXPECT_FALSE(texto.contains(QLatin1String(tabela), Qt::CaseInsensitive)) << tabela << "\n" << qPrintable(texto);
    // Neither the CT-e nor a group's own table is read whole (the cargo's measures are a view of
    // constant rows).
    for (const auto &[grupo, tabela] : {std::pair{"COMPONENTES", "cte_servico_componente"}, {"CARGA", "cte_carga"}, {"SEGURO", "cte_seguro"},
                                        {"VALES", "cte_vale_pedagio"}}) {
        const QStringList lote = planoDoLote(database.host().connection(), edoc_sql::cteGruposLote(QString::fromLatin1(grupo)), 2);
        const QStringList inteiras = planReadsWhole(lote);
        for (const char *nome : {tabela, "cte"})
            EXPECT_FALSE(inteiras.contains(QLatin1String(nome))) << grupo << " " << nome << "\n" << qPrintable(lote.join(QLatin1Char('\n')));
    }
}

// Whether a batch's CT-e carry documents other than NF-e is sought in an index, on PostgreSQL in
// that of those documents alone; on both servers the flag follows a document whose model is
// written over (to a paper note and back) or that is deleted, the index kept on every write.
TEST_F(CTeTx2, PaperNotesFlagSeeksTheIndexOfThoseDocuments)
{
    cteCompleto(1, 201, "2.00");
    cte(2, 202);
    db::Connection &conexao = database.host().connection();
    const QStringList plano = planoDoLote(conexao, edoc_sql::ctePresencaLote(), 2);
    const QString texto = plano.join(QLatin1Char('\n'));
    EXPECT_TRUE(planReadsWhole(plano).isEmpty()) << qPrintable(texto);
    // SQLite reads the model from the documents' covering index of CT-e and order as well.
    if (TestDatabase::onPostgres())
        EXPECT_TRUE(texto.contains(QLatin1String("IX_CTE_DOCUMENTO_PAPEIS"), Qt::CaseInsensitive)) << qPrintable(texto);

    host("INSERT INTO NOVRA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, CHAVE_ACESSO) VALUES (7301, 2, 55, '52267301')");
    const auto papeis = [&] {
        std::map<int, int> flags;
        for (const auto &[id, conta] : contasDoLote(conexao, {1, 2}))
            flags[id] = conta.at(QStringLiteral("PAPEIS"));
        return flags;
    };
    // CT-e 1 carries paper notes and others of its own throughout.
    const std::map<int, int> nenhum{{1, 1}, {2, 0}}, segundo{{1, 1}, {2, 1}};
    EXPECT_EQ(papeis(), nenhum);
    host("UPDATE NOVRA_FIS.CTE_DOCUMENTO SET MODELO = 1 WHERE ID_CTE_DOCUMENTO = 7301");
    EXPECT_EQ(papeis(), segundo);
    host("UPDATE NOVRA_FIS.CTE_DOCUMENTO SET MODELO = 55 WHERE ID_CTE_DOCUMENTO = 7301");
    EXPECT_EQ(papeis(), nenhum);
    host("UPDATE NOVRA_FIS.CTE_DOCUMENTO SET MODELO = 99 WHERE ID_CTE_DOCUMENTO = 7301");
    EXPECT_EQ(papeis(), segundo);
    host("DELETE FROM NOVRA_FIS.CTE_DOCUMENTO WHERE ID_CTE_DOCUMENTO = 7301");
    EXPECT_EQ(papeis(), nenhum);
}

// In one batch each CT-e writes its own documents, vehicles and drivers, however many of each
// the others have: up to four vehicles (the trailers first), none of either for a complement or
// an annulment, and a layout 3.00 CT-e's vehicles and drivers as observations.
TEST_F(CTeTx2, BatchWritesEachCTesOwnDocumentsVehiclesAndDrivers)
{
    const struct Caso {
        int id;
        const char *versao;
        int tipo, veiculos, nfes, notas, outros, motoristas;
    } casos[] = {{1, "2.00", 0, 0, 0, 0, 0, 0}, {2, "2.00", 0, 5, 1, 0, 0, 1}, {3, "2.00", 0, 4, 0, 2, 1, 0}, {4, "2.00", 1, 6, 2, 1, 1, 2},
                 {5, "3.00", 0, 2, 3, 0, 0, 2},  {6, "3.00", 0, 6, 0, 0, 2, 1}, {7, "2.00", 2, 1, 1, 1, 0, 1}, {8, "2.00", 3, 3, 2, 2, 2, 3}};
    std::vector<TCTe> ctes(std::size(casos));
    std::vector<TCTe *> lote;
    for (size_t n = 0; n < std::size(casos); ++n) {
        const Caso &c = casos[n];
        cte(c.id, 300 + c.id, QString::fromLatin1(c.versao));
        host(QStringLiteral("UPDATE NOVRA_FIS.CTE SET TIPO_CTE = %1 WHERE ID_CTE = %2").arg(c.tipo).arg(c.id));
        host(QStringLiteral("DELETE FROM NOVRA_FIS.CTE_VEICULO WHERE ID_CTE = %1").arg(c.id));
        for (int v = 1; v <= c.veiculos; ++v)
            veiculo(c.id * 100 + v, c.id, QStringLiteral("PLC%1%2").arg(c.id).arg(v, 3, 10, QLatin1Char('0')), QStringLiteral("03"), 1000 * v);
        int documento = c.id * 1000 + 7;
        for (int d = 0; d < c.nfes; ++d)
            host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, CHAVE_ACESSO) VALUES (%1, %2, 55, '5226%1')")
                     .arg(++documento)
                     .arg(c.id));
        for (int d = 0; d < c.notas; ++d)
            host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, SERIE, NUMERO, VALOR_DOCUMENTO) VALUES (%1, %2, %3, '1', "
                                "'N%1', 10)")
                     .arg(++documento)
                     .arg(c.id)
                     .arg(d % 2 ? 4 : 1));
        for (int d = 0; d < c.outros; ++d)
            host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, NUMERO, VALOR_DOCUMENTO) VALUES (%1, %2, %3, 'O%1', 5)")
                     .arg(++documento)
                     .arg(c.id)
                     .arg(d % 2 ? 10 : 99));
        for (int m = 1; m <= c.motoristas; ++m)
            host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_MOTORISTA (ID_CTE_MOTORISTA, ID_CTE, NOME, CPF) VALUES (%1, %2, 'Motorista %3', '1112223334%3')")
                     .arg(c.id * 10 + m + 500)
                     .arg(c.id)
                     .arg(m));
        ctes[n].id_cte = c.id;
        lote.push_back(&ctes[n]);
    }
    TF_eDoc *f = abaCTe();
    f->gerarTX2CTes(lote);
    for (size_t n = 0; n < std::size(casos); ++n) {
        const Caso &c = casos[n];
        SCOPED_TRACE(c.id);
        const QStringList &t = ctes[n].CTe;
        const bool obs = QLatin1String(c.versao) == QLatin1String("3.00");
        // The road groups go with a normal or substitute CT-e only; the documents with all but a
        // complement or annulment; other documents with all but a complement.
        const bool rodoviario = c.tipo == 0 || c.tipo == 3;
        const int veiculos = rodoviario ? std::min(c.veiculos, 4) : 0, motoristas = rodoviario ? c.motoristas : 0;
        const bool comNotas = c.tipo != 1 && c.tipo != 2;
        EXPECT_EQ(t.count(QStringLiteral("incluirveic")), obs ? 0 : veiculos);
        EXPECT_EQ(t.count(QStringLiteral("XCAMPO_89=PLACA")), obs ? veiculos : 0);
        EXPECT_EQ(t.count(QStringLiteral("incluirmoto")), obs ? 0 : motoristas);
        EXPECT_EQ(t.count(QStringLiteral("XCAMPO_89=MOTORISTA")), obs ? motoristas : 0);
        EXPECT_EQ(t.count(QStringLiteral("incluirInfNFe")), comNotas ? c.nfes : 0);
        EXPECT_EQ(t.count(QStringLiteral("incluirInfNF")), comNotas ? c.notas : 0);
        EXPECT_EQ(t.count(QStringLiteral("incluirInfOutros")), c.tipo != 1 ? c.outros : 0);
        // A CT-e of five or more vehicles leaves out its last ones: the four written are its first.
        for (int v = 1; v <= c.veiculos; ++v) {
            const QString placa = QStringLiteral("PLC%1%2").arg(c.id).arg(v, 3, 10, QLatin1Char('0'));
            EXPECT_EQ(t.join('\n').contains(placa), v <= veiculos) << qPrintable(placa);
        }
    }
}

// A batch's documents come in each CT-e's order of documents from an index: no table read whole,
// and on the embedded server no sort (the keys are NOT NULL, so Oracle's Nulls last asks none).
TEST_F(CTeTx2, BatchDocumentsComeInTheirOrderFromAnIndex)
{
    cteCompleto(1, 201, "2.00");
    cteCompleto(2, 202, "3.00");
    for (const QString &sql : {edoc_sql::cteNFesLote(), edoc_sql::cteNotasLote()}) {
        const QStringList plano = planoDoLote(database.host().connection(), sql, 2);
        const QString texto = plano.join(QLatin1Char('\n'));
        EXPECT_TRUE(planReadsWhole(plano).isEmpty()) << qPrintable(texto);
        if (!TestDatabase::onPostgres()) {
            EXPECT_TRUE(planSorts(plano).isEmpty()) << qPrintable(texto);
            EXPECT_TRUE(texto.contains(QLatin1String("IX_CTE_DOCUMENTO_CTE_ORDEM"), Qt::CaseInsensitive)) << qPrintable(texto);
        }
    }
}

// A batch's header (the view's parties' e-mails) and its takers' e-mails seek the addresses by
// entity: none of them reads a table whole (the addresses were, for each party of each CT-e).
TEST_F(CTeTx2, HeaderAndEmailsSeekTheAddressesByEntity)
{
    cteCompleto(1, 201, "2.00");
    cte(2, 202);
    for (const QString &sql : {edoc_sql::cteEmailsLote(), edoc_sql::cteCabecalhoLote(QStringLiteral("2.00")),
                               edoc_sql::cteCabecalhoLote(QStringLiteral("3.00")), edoc_sql::cteCabecalhoLote(QStringLiteral("4.00"))}) {
        const QStringList plano = planoDoLote(database.host().connection(), sql, 2);
        EXPECT_TRUE(planReadsWhole(plano).isEmpty()) << qPrintable(plano.join(QLatin1Char('\n')));
    }
}

TEST_F(CTeTx2, ParalysedServiceAnswers)
{
    cte(1, 111);
    TF_eDoc *f = abaCTe();
    EXPECT_TRUE(f->servicoParalisado("108|Serviço Paralisado Momentaneamente"));
    EXPECT_EQ(log(f).last(), "SEFAZ: Serviço paralizado Momentaneamente");
    EXPECT_TRUE(f->servicoParalisado("109|SERVICO PARALISADO sem previsao"));
    EXPECT_EQ(log(f).last(), "SEFAZ: Serviço paralizado sem Previsão");
    EXPECT_FALSE(f->servicoParalisado("108|Serviço em operação"));
}

}  // namespace
