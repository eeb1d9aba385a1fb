// "&Fechar Nota" and "&Reabrir Nota" of the incoming-invoice detail on stored notes: the situation
// the validation's findings give, the divergence window, the unattended import's mode, the checks
// that stop either operation (the key at the tax authority, the accounting API, automatic notes,
// inventories, tax periods, a linked return invoice, approved titles), the return batches' marks
// and the reclassification webhook inside the save. A stop or a failure leaves every table the
// operation writes as it was. The conference's write-off of divergences (directly or by an
// approval request), its reopening and the console's analysis build on the same notes. The same
// cases run on the embedded server and on PostgreSQL.
#include "NotaEntradaFixture.h"
#include "ScriptedModal.h"
#include "WebhookSimulator.h"
#include "ScriptedDialogs.h"
#include "framework/U_Login_Confirmacao.h"
#include "incoming/U_Consulta_Divergencia_Baixar.h"
#include "incoming/U_Consulta_Divergencia_Detalhe_Novo.h"
#include "sys/Settings.h"
#include "vcl/cxGrid.h"
#include "vcl/cxGridBanded.h"
#include "vcl/cxGridDetail.h"

#include <QGuiApplication>
#include <QStyledItemDelegate>
#include <QJsonDocument>
#include <functional>

namespace {

const QString kFechar = QStringLiteral("&Fechar Nota");
const QString kReabrir = QStringLiteral("&Reabrir Nota");

class Fechamento : public NotaEntradaFixture {
protected:
    void SetUp() override
    {
        NotaEntradaFixture::SetUp();
        if (hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA.CONFIG_NOVRA")).toInt() == 0)
            host(QStringLiteral("INSERT INTO NOVRA.CONFIG_NOVRA (ATIVA_LOG_AUDITORIA) VALUES (0)"));
        for (const char *sql : {
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO) VALUES (1, 501, 'Boi gordo')",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO) VALUES (2, 502, 'Dianteiro')",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_MATERIAL) VALUES (1, 501, 'Boi gordo', 1)",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_MATERIAL) VALUES (2, 502, 'Dianteiro', 2)",
             })
            host(QString::fromUtf8(sql));
    }

    // A note of supplier 10 stored through the detail's save (products and total 100, entered on
    // 2026-12-12), its items given as values of material 501, in a situation; the detail on it in
    // edit, as the clerk has it.
    double notaGuardada(const char *situacao = "A", std::vector<double> itens = {100})
    {
        novaNota();
        f("NOTA_ENTRADA")->SetAsInteger(1234 + m_notas++);  // the first is 1234
        f("DATA_ENTRADA")->SetAsDateTime(QDateTime(QDate(2026, 12, 12), QTime(0, 0)));
        EXPECT_EQ(grava(), QString());
        const double k = f("SEQUENCIAL_NOTA_ENTRADA")->AsFloat();
        int i = 0;
        for (double v : itens)
            host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, VALOR_MERCADORIA, VALOR_TOTAL) "
                                "VALUES (:I, :K, 501, :V, :V)"),
                 {{"I", k * 10 + (++i)}, {"K", k}, {"V", v}});
        sql(k, QStringLiteral("SITUACAO = '%1'").arg(QLatin1String(situacao)));
        return k;
    }
    // Columns of the note changed in the database and the note read again.
    void sql(double k, const QString &set)
    {
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET %1 WHERE SEQUENCIAL_NOTA_ENTRADA = :K").arg(set), {{"K", k}});
        abreLista();
        EXPECT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), k));
    }
    // The close button clicked with its caption; empty when the operation ran.
    QString clica(const QString &caption)
    {
        if (!editando(nota()))
            nota()->Edit();
        detalhe->b_conferir_nota->SetCaption(caption);
        return tenta([&] { detalhe->b_conferir_notaClick(detalhe->b_conferir_nota); });
    }
    // The stored situation and the description the record on screen shows for it.
    QString situacaoGravada(double k)
    {
        return hostScalar(QStringLiteral("SELECT SITUACAO FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :K"), {{"K", k}}).toString()
               + QLatin1Char('/') + f("DESCRICAO_SITUACAO")->AsString();
    }
    static bool editando(TDataSet *d) { return d->State() == TDataSetState::dsEdit || d->State() == TDataSetState::dsInsert; }
    // Everything the close or the reopening writes, as text, to compare before and after.
    QString dump()
    {
        QString t;
        for (const char *s : {
                 "SELECT SEQUENCIAL_NOTA_ENTRADA || ':' || NVL(SITUACAO, '-') || ':' || NVL(IMPORTADA, -1) || ':' "
                 "|| NVL(USUARIO_BAIXA_DIVERGENCIA, '-') || ':' || NVL(JUSTIFICATIVA_BAIXA_DIVERGEN, '-') FROM NOVRA_MAT.NOTA_ENTRADA ORDER BY 1",
                 "SELECT ID_NOTA_ENTRADA_DIVERGENCIA || ':' || TIPO || ':' || SITUACAO || ':' || DESCRICAO FROM NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA ORDER BY 1",
                 "SELECT SEQUENCIAL_TITULO_PAGAR || ':' || NVL(OBSERVACAO, '-') FROM NOVRA_FIN.TITULO_PAGAR ORDER BY 1",
                 "SELECT ID_LOTE_DEVOLUCAO || ':' || NVL(TO_CHAR(DATA_FIM_PROCESSO, 'DD/MM/YYYY'), '-') || ':' || NVL(USUARIO_FIM_PROCESSO, '-') "
                 "FROM NOVRA_VEN.LOTE_DEVOLUCAO ORDER BY 1",
                 "SELECT ID_RECEPCAO_PRODUTO || ':' || NVL(TO_CHAR(DATA_FIM_PROCESSO, 'DD/MM/YYYY'), '-') || ':' || NVL(USUARIO_FIM_PROCESSO, '-') "
                 "FROM NOVRA_VEN.RECEPCAO_PRODUTO ORDER BY 1",
                 "SELECT ID_HISTORICO_MANIFESTO || ':' || CHAVE_ACESSO || ':' || EVENTO FROM NOVRA_NFE.HISTORICO_MANIFESTO ORDER BY 1",
                 "SELECT CHAVE || ':' || NUMERO FROM NOVRA.CLAUSULA_IN ORDER BY 1",
                 "SELECT COUNT(*) FROM NOVRA_MAT.TRIBUTACAO_ENTRADA",
             }) {
            for (const auto &row : host(QString::fromUtf8(s)).result.rows)
                t += row.front().toString() + QLatin1Char('\n');
            t += QStringLiteral("--\n");
        }
        return t;
    }

    ScopedModal modal;
    int m_notas = 0;
};

TEST_F(Fechamento, TheTextAfterTheLastBarIsTheSituation)
{
    const struct {
        const char *texto, *esperado;
    } casos[] = {{"NFE|K1|CANCELADA", "CANCELADA"}, {"sem barra", ""}, {"termina|", ""}, {"", ""}, {"|Denegada", "Denegada"}};
    for (const auto &c : casos)
        EXPECT_EQ(TF_Nota_Entrada_Detalhe_Novo::TextoAposUltimaBarra(QString::fromUtf8(c.texto)), QString::fromUtf8(c.esperado)) << c.texto;
}

// The findings give the situation: a mandatory one "D", warnings only "V", none "F"; the window
// lists what is still open and tied to no occurrence item, mandatory rows in red.
TEST_F(Fechamento, ClosingEndsInTheSituationOfItsFindings)
{
    const struct {
        const char *caso;
        std::vector<double> itens;
        double titulo;  // a title of the note; 0 none
        const char *situacao;
        int linhasJanela;
    } casos[] = {
        {"limpa", {60, 40}, 0, "F/FECHADA", -1},
        {"itens 90 de 100", {90}, 0, "D/DIVERGÊNCIAS", 1},
        {"título 80 de 100", {100}, 80, "V/ADVERTÊNCIAS", 1},
        {"ambos", {90}, 80, "D/DIVERGÊNCIAS", 2},
    };
    int titulo = 900;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const double k = notaGuardada("A", c.itens);
        if (c.titulo > 0)
            host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, SEQUENCIAL_NOTA_ENTRADA) VALUES (:T, 1, :V, :K)"),
                 {{"T", ++titulo}, {"V", c.titulo}, {"K", k}});
        // A resolved finding and one the console took over stay out of the window.
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA, DESCRICAO, TIPO, SITUACAO) "
                            "VALUES (:I, :K, 'Resolvida', 'O', 'R')"),
             {{"I", k * 10 + 7}, {"K", k}});
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA, DESCRICAO, TIPO, SITUACAO, "
                            "TIPO_DIVERGENCIA) VALUES (:I, :K, 'No console', 'A', 'P', 'RF')"),
             {{"I", k * 10 + 8}, {"K", k}});
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_OCORR_ITEM (ID_NOTA_ENTRADA_OCORR_ITEM, ID_NOTA_ENTRADA_OCORRENCIA, ID_NOTA_ENTRADA_DIVERGENCIA) "
                            "VALUES (:I, 1, :I)"),
             {{"I", k * 10 + 8}});
        abreLista();
        ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), k));
        // The console's finding is pending: without it the clean note would close.
        if (c.linhasJanela < 0)
            host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA SET TIPO = 'X' WHERE ID_NOTA_ENTRADA_DIVERGENCIA = :I"), {{"I", k * 10 + 8}});
        int linhas = -1;
        QStringList cores;
        if (c.linhasJanela >= 0)
            modal->expect([&](TForm *form) {
                auto *janela = qobject_cast<TF_Consulta_Divergencia_Detalhe_Novo *>(form);
                EXPECT_TRUE(janela);
                if (!janela)
                    return mrCancel;
                EXPECT_EQ(janela->Caption(), QStringLiteral("Detalhes Divergências"));
                // The window comes once the save is over: the note already holds its situation.
                EXPECT_EQ(situacaoGravada(k), QString::fromUtf8(c.situacao));
                linhas = janela->view_Conferencia->ViewRowCount();
                for (int r = 0; r < linhas; ++r)
                    cores << janela->view_Conferencia->ViewCellText(r, 0) + QLatin1Char('=')
                                 + janela->view_Conferencia->CellLook(r, 1, false).Text.name();
                return mrCancel;
            });
        EXPECT_EQ(clica(kFechar), QString());
        EXPECT_EQ(situacaoGravada(k), QString::fromUtf8(c.situacao));
        EXPECT_EQ(linhas, c.linhasJanela);
        for (const QString &cor : cores)
            EXPECT_EQ(cor.section(QLatin1Char('='), 1), cor.startsWith(QLatin1Char('O')) ? QStringLiteral("#ff0000") : QStringLiteral("#000000"));
        EXPECT_EQ(modal->pending(), 0);
        // Only a note with warnings can have them written off.
        EXPECT_EQ(detalhe->BaixarDivergencias1->isEnabled(), f("SITUACAO")->AsString() == QLatin1String("V"));
        EXPECT_EQ(detalhe->b_baixar->isEnabled(), f("SITUACAO")->AsString() == QLatin1String("V") || f("SITUACAO")->AsString() == QLatin1String("D"));
        EXPECT_FALSE(detalhe->b_reabrir->isEnabled());
        EXPECT_TRUE(editando(nota()));
        nota()->Cancel();
    }
}

// The header's products (100.00) are the goods before the items' own discounts and without their
// IPI: items stored as the import and the item editor keep them (goods value net of the item's
// discount, IPI apart, the item total with the IPI) close clean; goods that really fall short
// still close divergent with the finding and both values.
TEST_F(Fechamento, ItemsCountTheirGoodsBeforeDiscountAndWithoutIpiAgainstTheProducts)
{
    struct Item {
        double bruto, desconto, percentual, ipi;  // goods before discount; discount amount or percentage; IPI value
    };
    const struct {
        const char *caso;
        std::vector<Item> itens;
        const char *situacao, *valorItens;  // the finding's items value; null none
        bool servico = false;  // a service note: its 100.00 as services, no products
    } casos[] = {
        {"desconto de 2,50 no item", {{60, 2.5, 0, 0}, {40, 0, 0, 0}}, "F/FECHADA", nullptr},
        {"IPI de 10 % no item 60,00", {{60, 0, 0, 6}, {40, 0, 0, 0}}, "F/FECHADA", nullptr},
        {"desconto de 5 % e IPI", {{100, 0, 5, 9.5}}, "F/FECHADA", nullptr},
        {"itens de 95,00 com desconto", {{95, 2.5, 0, 9.25}}, "D/DIVERGÊNCIAS", "95,00"},
        // A carrier's CT-e entered under a service category: its items are its services.
        {"nota de serviço de 100,00", {{100, 0, 0, 0}}, "F/FECHADA", nullptr, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const double k = notaGuardada("A", {});
        if (c.servico)
            sql(k, QStringLiteral("VALOR_SERVICO = TOTAL_PRODUTOS, TOTAL_PRODUTOS = 0"));
        int i = 0;
        for (const Item &it : c.itens) {
            const double desconto = it.percentual > 0 ? it.bruto * it.percentual / 100 : it.desconto;
            const double mercadoria = it.bruto - desconto;
            host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, VALOR_MERCADORIA, "
                                "VALOR_DESCONTO_ITEM, PERCENTUAL_DESCONTO_ITEM, VALOR_IPI, VALOR_TOTAL) VALUES (:I, :K, 501, :M, :D, :P, :IPI, :T)"),
                 {{"I", k * 10 + (++i)}, {"K", k}, {"M", mercadoria}, {"D", it.percentual > 0 ? 0.0 : it.desconto}, {"P", it.percentual},
                  {"IPI", it.ipi}, {"T", mercadoria + it.ipi}});
        }
        abreLista();
        ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), k));
        if (c.valorItens)
            modal->expect([](TForm *) { return mrCancel; });
        EXPECT_EQ(clica(kFechar), QString());
        EXPECT_EQ(situacaoGravada(k), QString::fromUtf8(c.situacao));
        EXPECT_EQ(hostList(QStringLiteral("SELECT DESCRICAO || ':' || VALOR_A || ':' || VALOR_B FROM NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA "
                                          "WHERE SEQUENCIAL_NOTA_ENTRADA = :K"),
                           {{"K", k}}),
                  c.valorItens ? QStringLiteral("Total dos itens difere do total de produtos da nota:%1:100,00").arg(QLatin1String(c.valorItens)) : QString());
        EXPECT_EQ(modal->pending(), 0);
        nota()->Cancel();
    }
}

// An imported note closed without its taxes tab ever opened still gets its tax lines: item 60.00
// with ICMS 12 % on 60.00 (7.20) and item 40.00 without ICMS, both of nature 1101, give the ICMS
// line 60.00 / 12 / 7.20 and the "Outras" line of 40.00.
TEST_F(Fechamento, ClosingAnImportedNoteGeneratesItsTaxLines)
{
    const double k = notaGuardada("A", {});
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, VALOR_TOTAL, VALOR_MERCADORIA, "
                        "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO_ICMS, ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE) VALUES (:I, :K, 501, 60, 60, 1101, 60, 12, 7.2)"),
         {{"I", k * 10 + 1}, {"K", k}});
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, VALOR_TOTAL, VALOR_MERCADORIA, "
                        "CODIGO_NATUREZA_OPERACAO) VALUES (:I, :K, 502, 40, 40, 1101)"),
         {{"I", k * 10 + 2}, {"K", k}});
    sql(k, QStringLiteral("IMPORTADA = 1"));
    EXPECT_FALSE(detalhe->b_gera_tributacao->isEnabled());
    EXPECT_EQ(clica(kFechar), QString());
    EXPECT_EQ(situacaoGravada(k), QStringLiteral("F/FECHADA"));
    EXPECT_EQ(hostList(QStringLiteral("SELECT CODIGO_TIPO_IMPOSTO || ':' || CODIGO_TIPO_TRIBUTACAO || ':' || CODIGO_NATUREZA_OPERACAO || ':' || "
                                      "TO_CHAR(BASE_CALCULO, 'FM990.00') || ':' || TO_CHAR(ALIQUOTA, 'FM990.00') || ':' || TO_CHAR(IMPOSTO_CREDITADO, 'FM990.00') "
                                      "|| ':' || ORIGEM FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :K ORDER BY CODIGO_TIPO_TRIBUTACAO"),
                       {{"K", k}}),
              QStringLiteral("1:1:1101:60.00:12.00:7.20:A,1:3:1101:40.00:0.00:0.00:A"));
    nota()->Cancel();
}

// An item keyed by hand carries its rate in the item's own ICMS rate, the NF-e's stated rate left
// empty: its ICMS line still shows 12 %, with base 12,480.00 and tax 12 % of it = 1,497.60.
TEST_F(Fechamento, TheGeneratedIcmsLineCarriesTheRateOfAnItemKeyedByHand)
{
    const double k = notaGuardada("A", {});
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, VALOR_TOTAL, "
                        "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO_ICMS, ICMS, VALOR_ICMS_NFE) VALUES (:I, :K, 501, 12480, 1102, 12480, 12, 1497.6)"),
         {{"I", k * 10 + 1}, {"K", k}});
    sql(k, QStringLiteral("IMPORTADA = 1"));
    detalhe->GeraTributacao();
    EXPECT_EQ(hostList(QStringLiteral("SELECT CODIGO_TIPO_IMPOSTO || ':' || CODIGO_TIPO_TRIBUTACAO || ':' || TO_CHAR(BASE_CALCULO, 'FM99990.00') || ':' || "
                                      "TO_CHAR(ALIQUOTA, 'FM990.00') || ':' || TO_CHAR(IMPOSTO_CREDITADO, 'FM99990.00') FROM NOVRA_MAT.TRIBUTACAO_ENTRADA "
                                      "WHERE SEQUENCIAL_NOTA_ENTRADA = :K"),
                       {{"K", k}}),
              QStringLiteral("1:1:12480.00:12.00:1497.60"));
}

// The import's own mode: findings are recorded, no window opens; a key the authority does not
// report authorised is an exception with its situation; an acknowledged key is not acknowledged
// again, an authorised one without it is, once.
TEST_F(Fechamento, UnattendedCloseRecordsFindingsAndRaisesTheKeysSituation)
{
    host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET VALIDA_SITUACAO_NE_FECHAMENTO = 1"));
    for (const char *s : {
             "INSERT INTO NOVRA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, SITUACAO_NFE, TIPO_CONSULTA) VALUES (1, 1, 'KCANC', 'Autorizada', 'NFE')",
             "INSERT INTO NOVRA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, SITUACAO_NFE, TIPO_CONSULTA) VALUES (2, 1, 'KCANC', 'Cancelada', 'NFE')",
             "INSERT INTO NOVRA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, SITUACAO_NFE, TIPO_CONSULTA) VALUES (3, 1, 'KAUT', 'Autorizada', 'NFE')",
             "INSERT INTO NOVRA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, SITUACAO_NFE, TIPO_CONSULTA) VALUES (4, 1, 'KCIEN', 'Autorizada', 'NFE')",
             "INSERT INTO NOVRA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, EVENTO) VALUES (50, 'KCIEN', '1')",
         })
        host(QString::fromUtf8(s));
    auto manifestos = [&](const char *chave) {
        return hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = :C AND EVENTO = '1'"),
                          {{"C", QString::fromLatin1(chave)}})
            .toInt();
    };

    // Cancelled at the authority: raised unattended, a box otherwise; nothing written.
    const double k1 = notaGuardada("A", {90});
    sql(k1, QStringLiteral("IMPORTADA = 1, CHAVE_ACESSO_NFE = 'KCANC'"));
    const QString antes = dump();
    const QString recusa = QStringLiteral("Nota de Entrada 1234, Chave de Acesso KCANC não pode ser fechada, pois encontra-se com a situação na sefaz de: CANCELADA!");
    NotaImportadaXML = true;
    detalhe->SequenceNotaEntradaImportacao = k1;
    EXPECT_EQ(f("CHAVE_ACESSO_NFE")->AsString(), QStringLiteral("KCANC"));
    EXPECT_EQ(clica(kFechar), recusa);
    NotaImportadaXML = false;
    EXPECT_EQ(clica(kFechar), QStringLiteral("Abort"));
    EXPECT_EQ(dialogs->lastText(), recusa);
    EXPECT_EQ(dump(), antes);
    nota()->Cancel();

    // Authorised, with a mandatory finding: recorded, no window; acknowledged once.
    sql(k1, QStringLiteral("CHAVE_ACESSO_NFE = 'KAUT'"));
    NotaImportadaXML = true;
    detalhe->encontrouDivergencia = false;
    EXPECT_EQ(clica(kFechar), QString());
    EXPECT_TRUE(detalhe->encontrouDivergencia);
    EXPECT_EQ(situacaoGravada(k1), QStringLiteral("D/DIVERGÊNCIAS"));
    EXPECT_EQ(manifestos("KAUT"), 1);
    sql(k1, QStringLiteral("CHAVE_ACESSO_NFE = 'KAUT'"));  // the save of a model 01 note keeps no key
    EXPECT_EQ(clica(kFechar), QString());
    EXPECT_EQ(manifestos("KAUT"), 1);
    EXPECT_TRUE(modal->shown.isEmpty());

    // Acknowledged already: no second row.
    const double k2 = notaGuardada("A", {100});
    sql(k2, QStringLiteral("IMPORTADA = 1, CHAVE_ACESSO_NFE = 'KCIEN'"));
    detalhe->SequenceNotaEntradaImportacao = k2;
    detalhe->encontrouDivergencia = false;
    EXPECT_EQ(clica(kFechar), QString());
    EXPECT_FALSE(detalhe->encontrouDivergencia);
    EXPECT_EQ(situacaoGravada(k2), QStringLiteral("F/FECHADA"));
    EXPECT_EQ(manifestos("KCIEN"), 1);
}

// Stops of either operation: the box's text, the note as it was in the database; the import's
// own mode shows them alike (only the authority's stop raises there).
TEST_F(Fechamento, StopsLeaveTheNoteAsItWas)
{
    const QString api = QStringLiteral("Esse Documento foi importado pela API Contábil e não pode ser Reaberto! "
                                       "Para manutenção utilizar o cadastro de Manutenção Nota Entrada! ");
    const QString automatica = QStringLiteral("Essa Nota de Entrada foi gerada automaticamente pelo sistema e não poderá ser reaberta. Por favor Verifique.");
    const struct {
        const char *caso, *set, *situacao;
        QString caption, mensagem;
    } casos[] = {
        {"sem emissão", "DATA_EMISSAO = NULL", "A", kFechar, QStringLiteral("Data de Emissão deve ser preenchida! ")},
        {"API fechar", "IMPORTACAO_BRELVANA_API = 5", "A", kFechar, api},
        {"API reabrir", "IMPORTACAO_BRELVANA_API = 5", "F", kReabrir, api},
        {"automática fechar", "ORIGEM = 'A'", "A", kFechar, automatica},
        {"automática reabrir", "ORIGEM = 'A'", "F", kReabrir, automatica},
    };
    for (const bool importacao : {false, true})
        for (const auto &c : casos) {
            // The import's mode does not ask for the issue date.
            if (importacao && QLatin1String(c.set).startsWith(QLatin1String("DATA_EMISSAO")))
                continue;
            SCOPED_TRACE(std::string(c.caso) + (importacao ? " (import)" : ""));
            const double k = notaGuardada(c.situacao, {100});
            sql(k, QString::fromLatin1(c.set));
            const QString antes = dump();
            NotaImportadaXML = importacao;
            detalhe->SequenceNotaEntradaImportacao = k;
            dialogs->shown.clear();
            EXPECT_EQ(clica(c.caption), QStringLiteral("Abort"));
            NotaImportadaXML = false;
            EXPECT_EQ(dialogs->shown.size(), 1u);
            EXPECT_EQ(dialogs->lastText(), c.mensagem);
            EXPECT_EQ(dump(), antes);
            nota()->Cancel();
        }
}

// A finalised inventory of a warehouse of the note's company, counting a product of its items,
// dated after the entry, stops closing and reopening with its number; one still counting does not.
TEST_F(Fechamento, AFinalisedInventoryAfterTheEntryStopsBothOperations)
{
    for (const char *s : {
             "UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET ATUALIZA_ESTOQUE_ENTRADA = 'N' WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1",
             "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (3, 1, 'Câmara fria')",
             "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (4, 2, 'Outra empresa')",
             "INSERT INTO NOVRA_PCP.PARAMETROS (CODIGO_EMPRESA, UTILIZA_DATA_BASE_INVENTARIO) VALUES (1, 0)",
             // 70 still counting, 71 of another company's warehouse, 77 and 78 finalised after the entry (12/12).
             "INSERT INTO NOVRA_PCP.INVENTARIO (ID_INVENTARIO, CODIGO_ALMOXARIFADO, SITUACAO, DATA_FIM_CONTAGEM) VALUES (70, 3, 1, TO_DATE('20/12/2026', 'DD/MM/YYYY'))",
             "INSERT INTO NOVRA_PCP.INVENTARIO (ID_INVENTARIO, CODIGO_ALMOXARIFADO, SITUACAO, DATA_FIM_CONTAGEM) VALUES (71, 4, 2, TO_DATE('20/12/2026', 'DD/MM/YYYY'))",
             "INSERT INTO NOVRA_PCP.INVENTARIO (ID_INVENTARIO, CODIGO_ALMOXARIFADO, SITUACAO, DATA_FIM_CONTAGEM) VALUES (78, 3, 2, TO_DATE('15/12/2026', 'DD/MM/YYYY'))",
             "INSERT INTO NOVRA_PCP.INVENTARIO (ID_INVENTARIO, CODIGO_ALMOXARIFADO, SITUACAO, DATA_FIM_CONTAGEM) VALUES (77, 3, 2, TO_DATE('14/12/2026', 'DD/MM/YYYY'))",
             "INSERT INTO NOVRA_PCP.INVENTARIO_PRODUTO (ID_INVENTARIO_PRODUTO, ID_INVENTARIO, SEQUENCIAL_PRODUTO) VALUES (1, 70, 1)",
             "INSERT INTO NOVRA_PCP.INVENTARIO_PRODUTO (ID_INVENTARIO_PRODUTO, ID_INVENTARIO, SEQUENCIAL_PRODUTO) VALUES (2, 71, 1)",
             "INSERT INTO NOVRA_PCP.INVENTARIO_PRODUTO (ID_INVENTARIO_PRODUTO, ID_INVENTARIO, SEQUENCIAL_PRODUTO) VALUES (3, 77, 1)",
             "INSERT INTO NOVRA_PCP.INVENTARIO_PRODUTO (ID_INVENTARIO_PRODUTO, ID_INVENTARIO, SEQUENCIAL_PRODUTO) VALUES (4, 78, 1)",
         })
        host(QString::fromUtf8(s));
    for (const auto &[situacao, caption, operacao] :
         {std::tuple{"A", kFechar, "Fechar"}, std::tuple{"F", kReabrir, "Reabrir"}}) {
        SCOPED_TRACE(operacao);
        const double k = notaGuardada(situacao, {100});
        const QString antes = dump();
        EXPECT_EQ(clica(caption), QStringLiteral("Abort"));
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Não é possível ") + QString::fromLatin1(operacao)
                                           + QStringLiteral(" a Nota pois existe o Inventário 77 finalizado com data posterior a data de Entrada da Nota."));
        EXPECT_EQ(dump(), antes);
        nota()->Cancel();
    }
    // Counted before the entry: no stop.
    host(QStringLiteral("UPDATE NOVRA_PCP.INVENTARIO SET DATA_FIM_CONTAGEM = TO_DATE('01/12/2026', 'DD/MM/YYYY')"));
    const double k = notaGuardada("A", {100});
    EXPECT_EQ(clica(kFechar), QString());
    EXPECT_EQ(situacaoGravada(k), QStringLiteral("F/FECHADA"));
}

// Reopening under the closed tax periods of the entry's day: each combination's own message, and
// none reopens; the return batch the reopening marked before that check is left as it was.
TEST_F(Fechamento, ReopeningUnderClosedTaxPeriodsShowsTheirMessage)
{
    const struct {
        bool icms, pis;
        const char *mensagem;
    } casos[] = {
        {true, false, "Não é possível reabrir a nota porque a Apuração ICMS/IPI deste período já está fechada. Por favor, reabra a apuração para "
                      "prosseguir com a reabertura da Nota!"},
        {false, true, "Não é possível reabrir a nota porque a Apuração PIS/COFINS deste período já está fechada. Por favor, reabra a apuração para "
                      "prosseguir com a reabertura da Nota!"},
        {true, true, "Não é possível reabrir a nota porque as Apurações ICMS/IPI e PIS/COFINS deste período já estão fechadas. Por favor, reabra as "
                     "apurações para prosseguir com a reabertura da Nota!"},
        {false, false, nullptr},
    };
    // Periods of December: closed or open per case; November closed always (another period);
    // company 2's December closed always (another company).
    int id = 0;
    for (const auto &c : casos) {
        host(QStringLiteral("DELETE FROM NOVRA_FIS.APURACAO_ICMS"));
        host(QStringLiteral("DELETE FROM NOVRA_FIS.APURACAO_PIS_COFINS"));
        for (const char *t : {"NOVRA_FIS.APURACAO_ICMS", "NOVRA_FIS.APURACAO_PIS_COFINS"}) {
            const QString chave = QString::fromLatin1(t).endsWith(QLatin1String("ICMS")) ? QStringLiteral("ID_APURACAO_ICMS") : QStringLiteral("ID_APURACAO_PIS_COFINS");
            const bool fechado = QString::fromLatin1(t).endsWith(QLatin1String("ICMS")) ? c.icms : c.pis;
            const QString ins = QStringLiteral("INSERT INTO %1 (%2, CODIGO_EMPRESA, DATA_INICIAL, DATA_FINAL, DATA_FECHAMENTO) VALUES (:I, :E, TO_DATE(:D1, 'DD/MM/YYYY'), "
                                               "TO_DATE(:D2, 'DD/MM/YYYY'), :F)")
                                    .arg(QString::fromLatin1(t), chave);
            host(ins, {{"I", ++id}, {"E", 1}, {"D1", QStringLiteral("01/12/2026")}, {"D2", QStringLiteral("31/12/2026")},
                       {"F", fechado ? QVariant(QDateTime(QDate(2027, 1, 5), QTime(0, 0))) : QVariant()}});
            host(ins, {{"I", ++id}, {"E", 1}, {"D1", QStringLiteral("01/11/2026")}, {"D2", QStringLiteral("30/11/2026")},
                       {"F", QDateTime(QDate(2026, 12, 5), QTime(0, 0))}});
            host(ins, {{"I", ++id}, {"E", 2}, {"D1", QStringLiteral("01/12/2026")}, {"D2", QStringLiteral("31/12/2026")},
                       {"F", QDateTime(QDate(2027, 1, 5), QTime(0, 0))}});
        }
        SCOPED_TRACE(c.mensagem ? c.mensagem : "abertas");
        const double k = notaGuardada("F", {100});
        // A return batch of the note's bulletin: marked by the step before the periods' check.
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (:K, :K)"), {{"K", k}});
        host(QStringLiteral("INSERT INTO NOVRA_VEN.LOTE_DEVOLUCAO (ID_LOTE_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA) VALUES (:K, :K)"), {{"K", k}});
        host(QStringLiteral("INSERT INTO NOVRA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_ENTRADA) VALUES (:K, :K, :K)"),
             {{"K", k}});
        const QString antes = dump();
        if (c.mensagem) {
            EXPECT_EQ(clica(kReabrir), QStringLiteral("Abort"));
            EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
            EXPECT_EQ(dump(), antes);
            nota()->Cancel();
        } else {
            EXPECT_EQ(clica(kReabrir), QString());
            EXPECT_EQ(situacaoGravada(k), QStringLiteral("A/Aberta"));
        }
    }
}

// A return invoice linked to the entry: not cancelled, a closed note is not reopened; cancelled,
// it is, and the note stops counting as imported.
TEST_F(Fechamento, ALinkedReturnInvoiceRefusesReopeningUntilCancelled)
{
    const double k = notaGuardada("F", {100});
    sql(k, QStringLiteral("IMPORTADA = 1"));
    for (const char *s : {
             "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO) VALUES (61, 'A')",
             "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL) VALUES (60, 61)",
             "INSERT INTO NOVRA_MAT.NOTA_DEVOLUCAO (SEQUENCIAL_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA) VALUES (62, 60)",
         })
        host(QString::fromUtf8(s));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ENTRADA_NOTA_DEVOLUCAO (ID_ENTRADA_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_NOTA_DEVOLUCAO) VALUES (1, :K, 62)"),
         {{"K", k}});
    const QString antes = dump();
    EXPECT_EQ(clica(kReabrir), QStringLiteral("Abort"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Não é possivel reabrir a Nota, pois a mesma esta vinculada a uma Nota de Devolução. \r\nPor favor, verifique!"));
    EXPECT_EQ(dump(), antes);
    nota()->Cancel();

    host(QStringLiteral("UPDATE NOVRA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 61"));
    sql(k, QStringLiteral("SITUACAO = 'F'"));
    EXPECT_EQ(clica(kReabrir), QString());
    EXPECT_EQ(situacaoGravada(k), QStringLiteral("A/Aberta"));
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT IMPORTADA FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :K"), {{"K", k}}).toInt(), 0);
}

// The payment approval of a reopening, under the company's financial parameters.
TEST_F(Fechamento, ApprovedTitlesRefuseReopeningUnderTheParameters)
{
    for (const char *s : {
             "UPDATE NOVRA.CONFIG_NOVRA SET APROVACAO_PAGAMENTO = 1",
             "INSERT INTO NOVRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, NECESSITA_APROVACAO) VALUES (1, 'DP', 0)",
             "INSERT INTO NOVRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, NECESSITA_APROVACAO) VALUES (2, 'BOL', 1)",
             "INSERT INTO NOVRA_GER.TIPO_ALCADA (ID_TIPO_ALCADA, DESCRICAO) VALUES (1, 'Pagamentos')",
             "INSERT INTO NOVRA_GER.ALCADA (ID_ALCADA, ID_TIPO_ALCADA, SEQUENCIAL_ESPECIE_TITULO) VALUES (1, 1, 2)",
             "INSERT INTO NOVRA_FIN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)",
         })
        host(QString::fromUtf8(s));
    const struct {
        const char *caso;
        int aprova, criador, especie;
        const char *aprovacao;
        const char *hierarquia;  // the user's level in the species' hierarchy, or none
        bool recusa;
    } casos[] = {
        {"aprovado, espécie sem aprovação", 0, 0, 1, "A", nullptr, true},
        {"vistado, espécie sem aprovação", 0, 0, 1, "V", nullptr, true},
        {"não aprovado", 0, 0, 1, "N", nullptr, false},
        {"aprovação no fechamento", 1, 0, 1, "A", nullptr, false},
        {"criador, espécie com aprovação, fora da hierarquia", 0, 1, 2, "A", nullptr, true},
        {"criador, espécie com aprovação, aprovador", 0, 1, 2, "A", "A", false},
        {"criador, espécie com aprovação, visto", 0, 1, 2, "V", "V", false},
        {"criador, espécie com aprovação, outro nível", 0, 1, 2, "A", "X", true},
        {"criador, espécie sem aprovação", 0, 1, 1, "A", nullptr, false},
    };
    int titulo = 700;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        host(QStringLiteral("UPDATE NOVRA_FIN.PARAMETROS SET APROVA_TITULO_FECHAMENTO_NOTA = :A, PERMITE_APROVACAO_CRIADOR = :C"),
             {{"A", c.aprova}, {"C", c.criador}});
        host(QStringLiteral("DELETE FROM NOVRA_GER.ALCADA_HIERARQUIA"));
        host(QStringLiteral("DELETE FROM NOVRA_RH.FUNCIONARIO"));
        if (c.hierarquia) {
            host(QStringLiteral("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME) SELECT 5, 'Aprovador', USER FROM DUAL"));
            host(QStringLiteral("INSERT INTO NOVRA_GER.ALCADA_HIERARQUIA (ID_ALCADA_HIERARQUIA, ID_ALCADA, ID_FUNCIONARIO, TIPO) VALUES (1, 1, 5, :T)"),
                 {{"T", QString::fromLatin1(c.hierarquia)}});
        }
        const double k = notaGuardada("F", {100});
        sql(k, QStringLiteral("ORIGEM = 'M'"));
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, SEQUENCIAL_NOTA_ENTRADA, "
                            "SEQUENCIAL_ESPECIE_TITULO, SITUACAO_APROVACAO, ORIGEM) VALUES (:T, 1, 100, :K, :E, :S, 'M')"),
             {{"T", ++titulo}, {"K", k}, {"E", c.especie}, {"S", QString::fromLatin1(c.aprovacao)}});
        if (c.recusa) {
            const QString antes = dump();
            EXPECT_EQ(clica(kReabrir), QStringLiteral("Abort"));
            EXPECT_EQ(dialogs->lastText(), QStringLiteral("Os títulos a pagar dessa nota já passaram por aprovação financeira! Por favor efetue o "
                                                          "cancelamento da aprovação para depois reabrir a nota!"));
            EXPECT_EQ(dump(), antes);
            nota()->Cancel();
        } else {
            EXPECT_EQ(clica(kReabrir), QString());
            EXPECT_EQ(situacaoGravada(k), QStringLiteral("A/Aberta"));
        }
    }
}

// The return batches of the note's bulletin get their end on closing and lose it on reopening,
// with the reception rows of the note's number and series; the titles' items line comes and goes.
TEST_F(Fechamento, ReturnBatchesAndReceptionGetAndLoseTheirEnd)
{
    const double k = notaGuardada("A", {100});
    for (const char *s : {
             "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (80, 8)",
             "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (81, 9)",
             "INSERT INTO NOVRA_VEN.LOTE_DEVOLUCAO (ID_LOTE_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 80)",
             "INSERT INTO NOVRA_VEN.LOTE_DEVOLUCAO (ID_LOTE_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA) VALUES (2, 80)",
             "INSERT INTO NOVRA_VEN.LOTE_DEVOLUCAO (ID_LOTE_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA) VALUES (3, 81)",
         })
        host(QString::fromUtf8(s));
    host(QStringLiteral("INSERT INTO NOVRA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_ENTRADA) VALUES (5, 8, :K)"),
         {{"K", k}});
    host(QStringLiteral("INSERT INTO NOVRA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, NUMERO_NOTA_ENTRADA, SERIE, DATA_FIM_PROCESSO, USUARIO_FIM_PROCESSO) "
                        "VALUES (1, 1234, '1', TO_DATE('12/12/2026', 'DD/MM/YYYY'), 'RECEBEDOR')"));
    host(QStringLiteral("INSERT INTO NOVRA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, NUMERO_NOTA_ENTRADA, SERIE, DATA_FIM_PROCESSO, USUARIO_FIM_PROCESSO) "
                        "VALUES (2, 1234, '2', TO_DATE('12/12/2026', 'DD/MM/YYYY'), 'RECEBEDOR')"));
    host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, SEQUENCIAL_NOTA_ENTRADA, OBSERVACAO) "
                        "VALUES (600, 1, 100, :K, 'Parcela')"),
         {{"K", k}});
    abreLista();
    ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), k));
    const QString usuario = hostScalar(QStringLiteral("SELECT USER FROM DUAL")).toString();
    auto lotes = [&] {
        QStringList l;
        for (const auto &r : host(QStringLiteral("SELECT ID_LOTE_DEVOLUCAO, USUARIO_FIM_PROCESSO, DATA_FIM_PROCESSO FROM NOVRA_VEN.LOTE_DEVOLUCAO "
                                                 "ORDER BY ID_LOTE_DEVOLUCAO"))
                                 .result.rows)
            l << r.at(0).toString() + QLatin1Char(':') + (r.at(1).isNull() ? QStringLiteral("-") : r.at(1).toString())
                     + (r.at(2).isNull() ? QStringLiteral(":-") : QStringLiteral(":data"));
        return l.join(QLatin1Char(' '));
    };
    auto observacao = [&] { return hostScalar(QStringLiteral("SELECT OBSERVACAO FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 600")).toString(); };

    EXPECT_EQ(clica(kFechar), QString());
    EXPECT_EQ(situacaoGravada(k), QStringLiteral("F/FECHADA"));
    EXPECT_EQ(lotes(), QStringLiteral("1:%1:data 2:%1:data 3:-:-").arg(usuario));
    EXPECT_EQ(observacao(), QStringLiteral("Parcela\nItens NF 1234: 501 - Boi gordo"));

    EXPECT_EQ(clica(kReabrir), QString());
    EXPECT_EQ(situacaoGravada(k), QStringLiteral("A/Aberta"));
    EXPECT_EQ(lotes(), QStringLiteral("1:-:- 2:-:- 3:-:-"));
    EXPECT_EQ(observacao(), QStringLiteral("Parcela"));
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT NVL(USUARIO_FIM_PROCESSO, '-') FROM NOVRA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 1")).toString(),
              QStringLiteral("-"));
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT NVL(USUARIO_FIM_PROCESSO, '-') FROM NOVRA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 2")).toString(),
              QStringLiteral("RECEBEDOR"));
}

// The detail whose close observes the cursor while it validates.
class DetalheObservado : public TF_Nota_Entrada_Detalhe_Novo {
public:
    using TF_Nota_Entrada_Detalhe_Novo::TF_Nota_Entrada_Detalhe_Novo;
    void Verifica_Divergencia() override
    {
        espera = QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
        TF_Nota_Entrada_Detalhe_Novo::Verifica_Divergencia();
    }
    bool espera = false;
};

TEST_F(Fechamento, TheCloseRunsUnderTheWaitCursor)
{
    auto *d = new DetalheObservado(ws.get());
    d->LigaNota(ws->DS_Nota_Entrada);
    d->MainTable = ws->Q_Nota_Entrada;
    delete detalhe;
    detalhe = d;
    F_Nota_Entrada_Detalhe_Novo = d;
    notaGuardada("A", {100});
    EXPECT_EQ(clica(kFechar), QString());
    EXPECT_TRUE(d->espera);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The reclassification webhook of notes with composite items, inside the save: operation "insert"
// on closing and "delete" on reopening; none without composite items; a refusal leaves the note
// in its previous situation and every table as before.
class FechamentoWebhook : public Fechamento {
protected:
    void SetUp() override
    {
        Fechamento::SetUp();
        sys::setSetting("integracao/basic_sem_tls", "BrelvanaWebhooks");
        for (const QString &s : {
                 QStringLiteral("INSERT INTO NOVRA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) VALUES (1, 'BrelvanaWebhooks', '%1')").arg(sim.url()),
                 QStringLiteral("INSERT INTO NOVRA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) "
                                "VALUES (1, 1, 'Reclassificacao', 'api/v1/reclassificacao')"),
                 QStringLiteral("INSERT INTO NOVRA_FIS.TIPO_ITEM_EFD (ID_TIPO_ITEM_EFD, CODIGO) VALUES (1, '00')"),
                 QStringLiteral("UPDATE NOVRA_MAT.MATERIAL SET ID_TIPO_ITEM_EFD = 1"),
                 QStringLiteral("INSERT INTO NOVRA_MAT.COMPOSICAO_MATERIAL (ID_COMPOSICAO_MATERIAL, ID_MATERIAL, ID_MATERIAL_COMPONENTE, QUANTIDADE) VALUES (1, 1, 2, 2)"),
                 QStringLiteral("INSERT INTO NOVRA_MAT.CONTA_CORRENTE_ESTOQUE (SEQUENCIAL_ESTOQUE, CODIGO_EMPRESA, CODIGO_ALMOXARIFADO, ID_MATERIAL) VALUES (1, 1, 3, 2)"),
             })
            host(s);
    }
    // A note whose item of 501 was received as 502 (its component) and broken down into it.
    double notaComposta(const char *situacao, bool composta = true)
    {
        const double k = notaGuardada(situacao, {100});
        host(QStringLiteral("INSERT INTO NOVRA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, SEQUENCIAL_NOTA_ENTRADA) VALUES (:K, :K)"), {{"K", k}});
        host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, "
                            "PESO, QUANTIDADE) VALUES (:K, :K, 2, 3, 50, 1)"),
             {{"K", k}});
        if (composta)
            host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA_COMPOSTO (ID_ITEM_ENTRADA_COMPOSTO, SEQUENCIAL_ITEM_ENTRADA, ID_MATERIAL, ID_MATERIAL_COMPONENTE, "
                                "SEQUENCIAL_ESTOQUE, QUANTIDADE) VALUES (:K, :I, 1, 2, 1, 2)"),
                 {{"K", k}, {"I", k * 10 + 1}});
        abreLista();
        EXPECT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), k));
        return k;
    }
    WebhookSimulator sim;
};

TEST_F(FechamentoWebhook, CompositeItemsPostTheirOperationInsideTheSave)
{
    const double k = notaComposta("A");
    EXPECT_TRUE(detalhe->PossuiItemComposto(k));
    EXPECT_EQ(clica(kFechar), QString());
    EXPECT_EQ(situacaoGravada(k), QStringLiteral("F/FECHADA"));
    ASSERT_EQ(sim.count(), 1);
    EXPECT_EQ(sim.received().back().json().value(QStringLiteral("operacao")).toString(), QStringLiteral("insert"));
    EXPECT_EQ(sim.received().back().json().value(QStringLiteral("id_integracao")).toDouble(), k);

    EXPECT_EQ(clica(kReabrir), QString());
    EXPECT_EQ(situacaoGravada(k), QStringLiteral("A/Aberta"));
    ASSERT_EQ(sim.count(), 2);
    EXPECT_EQ(sim.received().back().json().value(QStringLiteral("operacao")).toString(), QStringLiteral("delete"));

    // A note with findings posts nothing; one without composite items neither.
    host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA SET VALOR_MERCADORIA = 90, VALOR_TOTAL = 90 WHERE SEQUENCIAL_NOTA_ENTRADA = :K"), {{"K", k}});
    modal->expectClose();
    EXPECT_EQ(clica(kFechar), QString());
    EXPECT_EQ(situacaoGravada(k), QStringLiteral("D/DIVERGÊNCIAS"));
    const double simples = notaComposta("A", false);
    EXPECT_FALSE(detalhe->PossuiItemComposto(simples));
    EXPECT_EQ(clica(kFechar), QString());
    EXPECT_EQ(situacaoGravada(simples), QStringLiteral("F/FECHADA"));
    EXPECT_EQ(sim.count(), 2);
}

TEST_F(FechamentoWebhook, ARefusedPostLeavesEveryTableAndTheNoteAsBefore)
{
    for (const auto &[situacao, caption] : {std::pair{"V", kFechar}, std::pair{"F", kReabrir}}) {
        SCOPED_TRACE(situacao);
        const double k = notaComposta(situacao);
        // The close writes the batches' end, the titles' text and the acknowledgement before it saves.
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (:K, :K)"), {{"K", k}});
        host(QStringLiteral("INSERT INTO NOVRA_VEN.LOTE_DEVOLUCAO (ID_LOTE_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA) VALUES (:K, :K)"), {{"K", k}});
        host(QStringLiteral("INSERT INTO NOVRA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_ENTRADA) VALUES (:K, :K, :K)"),
             {{"K", k}});
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, SEQUENCIAL_NOTA_ENTRADA, OBSERVACAO) "
                            "VALUES (:K, 1, 100, :K, 'Parcela')"),
             {{"K", k}});
        host(QStringLiteral("UPDATE NOVRA_VEN.RECEPCAO_PRODUTO SET NUMERO_NOTA_ENTRADA = 1234, SERIE = '1', DATA_FIM_PROCESSO = SYSDATE, "
                            "USUARIO_FIM_PROCESSO = 'RECEBEDOR' WHERE ID_RECEPCAO_PRODUTO = :K"),
             {{"K", k}});
        abreLista();
        ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), k));
        const QString antes = dump();
        sim.queueAnswer(500, QByteArrayLiteral("{\"status\":\"ERRO\",\"mensagem\":\"recusado pelo destino\"}"));
        const QString erro = clica(caption);
        EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro ao comunicar com o WebHooks "))) << erro.toStdString();
        EXPECT_TRUE(erro.contains(QStringLiteral("recusado pelo destino"))) << erro.toStdString();
        EXPECT_EQ(dump(), antes);
        EXPECT_EQ(f("SITUACAO")->AsString(), QString::fromLatin1(situacao));
        EXPECT_TRUE(editando(nota()));
        nota()->Cancel();
    }
    EXPECT_EQ(sim.count(), 2);
}


// ---- "Conferência" -------------------------------------------------------------------------------

const QString kObrigatorioDireto = QStringLiteral("É necessário resolver todas as divergências do tipo \"Obrigatório!\"");
const QString kObrigatorioWorkflow =
        QStringLiteral("Para baixar divergências pelo workflow é necessário resolver todas as divergências do tipo \"Obrigatório!\"");
const QString kRecepcaoFisica = QStringLiteral("Não é possível baixar divergências do tipo Recepção Física.");
const QString kSemPermissao =
        QStringLiteral("ATENÇÃO! Usuário sem permissão para Baixar Divergência!\rVerifique em Parâmetros de Materiais, aba Compras, sub-aba Usuários!");

// The write-off of a note's divergences: a note whose only finding is a warning (its title of 80
// against the total of 100) is in "V"; items of 90 add a mandatory one.
class Conferencia : public Fechamento {
protected:
    void SetUp() override
    {
        Fechamento::SetUp();
        host(QStringLiteral("INSERT INTO NOVRA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA) SELECT CODIGO_EMPRESA FROM NOVRA_FIS.EMPRESA"));
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA) SELECT CODIGO_EMPRESA FROM NOVRA_FIS.EMPRESA "
                            "WHERE CODIGO_EMPRESA NOT IN (SELECT CODIGO_EMPRESA FROM NOVRA_MAT.NOTA_ENTRADA_PARAMETROS)"));
    }
    double advertida(double itens = 100)
    {
        const double k = notaGuardada("V", {itens});
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, SEQUENCIAL_NOTA_ENTRADA) VALUES (:K, 1, 80, :K)"),
             {{"K", k}});
        return k;
    }
    void parametro(const char *tabela, const char *coluna, int valor)
    {
        host(QStringLiteral("UPDATE %1 SET %2 = :V").arg(QLatin1String(tabela), QLatin1String(coluna)), {{"V", valor}});
    }
    // The justification dialog: OK on an empty memo first when asked (it must stay open), then
    // `texto` and OK; a null text cancels.
    void justifica(const QString &texto, bool vazioAntes = false, bool *ficouAberta = nullptr)
    {
        modal->expect([=](TForm *form) {
            auto *d = qobject_cast<TF_Consulta_Divergencia_Baixar *>(form);
            EXPECT_TRUE(d);
            if (!d)
                return mrCancel;
            EXPECT_EQ(d->Caption(), QStringLiteral("Informe uma Justificativa..."));
            if (texto.isNull()) {
                d->SpeedButton1->Click();
                return mrNone;
            }
            if (vazioAntes) {
                d->SpeedButton2->Click();
                if (ficouAberta)
                    *ficouAberta = d->ModalResult() == mrNone;
            }
            d->Memo1->SetText(texto);
            d->SpeedButton2->Click();
            return mrNone;
        });
    }
    QString baixa()
    {
        if (!editando(nota()))
            nota()->Edit();
        return tenta([&] { detalhe->b_baixarClick(detalhe->b_baixar); });
    }
    QString coluna(double k, const char *c)
    {
        return hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :K").arg(QLatin1String(c)), {{"K", k}})
                .toString();
    }
    int pedidos(double k)
    {
        return hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW WHERE SEQUENCIAL_NOTA_ENTRADA = :K"), {{"K", k}})
                .toInt();
    }
    ScopedDialogs dialogs;
};

// Directly: an empty justification keeps the dialog open with its message; a typed one closes the
// note, by the database's user and date, with the text cut at the memo's 250 characters.
TEST_F(Conferencia, DirectWriteOffClosesTheWarnedNoteWithTheJustification)
{
    const double k = advertida();
    const QString texto = QStringLiteral("Título parcial acordado com o fornecedor. ").repeated(8);  // 336 characters
    ASSERT_GT(texto.size(), 250);
    bool ficouAberta = false;
    justifica(texto, true, &ficouAberta);
    const QDateTime antes = DataHoraServidor().addSecs(-1);
    EXPECT_EQ(baixa(), QString());
    EXPECT_TRUE(ficouAberta);
    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_EQ(dialogs->shown.front().text, QStringLiteral("Justificativa inválida !"));
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(situacaoGravada(k), QStringLiteral("F/FECHADA"));
    EXPECT_EQ(coluna(k, "USUARIO_BAIXA_DIVERGENCIA"), UsuarioBanco());
    EXPECT_EQ(coluna(k, "JUSTIFICATIVA_BAIXA_DIVERGEN"), texto.left(250));
    const QDateTime data = hostScalar(QStringLiteral("SELECT DATA_BAIXA_DIVERGENCIA FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :K"),
                                      {{"K", k}})
                                   .toDateTime();
    EXPECT_GE(data, antes);
    EXPECT_LE(data, DataHoraServidor().addSecs(1));
    // Closed: nothing left to write off.
    EXPECT_FALSE(detalhe->b_baixar->isEnabled());
    EXPECT_EQ(pedidos(k), 0);

    // Cancelling the dialog leaves the note as it was.
    const double outra = advertida();
    justifica(QString());
    EXPECT_EQ(baixa(), QString());
    EXPECT_EQ(situacaoGravada(outra), QStringLiteral("V/ADVERTÊNCIAS"));
    EXPECT_EQ(coluna(outra, "USUARIO_BAIXA_DIVERGENCIA"), QString());
    EXPECT_EQ(modal->pending(), 0);
}

// Each refusal is a box and a stop before the dialog; the note keeps its situation and no request
// is written.
TEST_F(Conferencia, WriteOffIsRefusedWithItsMessage)
{
    const QString conferente = database.makeUser(QStringLiteral("CONFERENTE"), QStringLiteral("C0nf-erente"));
    const QString autorizado = database.makeUser(QStringLiteral("AUTORIZADO"), QStringLiteral("Aut0-rizado"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.PARAMETRO_MATERIAIS_USUARIO_CP (CODIGO_EMPRESA, USUARIO) SELECT CODIGO_EMPRESA, :U FROM NOVRA_FIS.EMPRESA"),
         {{"U", autorizado.toUpper()}});
    struct Caso {
        const char *caso;
        double itens;
        int forma, permite, versao;
        bool obrigatoriaResolvida, recepcaoFisica;
        QString usuario, senha;  // the second login, when asked
        QString mensagem;        // empty: the stop is silent
        const char *situacao;
    };
    const Caso casos[] = {
        {"obrigatória pendente, direta", 90, 0, 0, 0, false, false, {}, {}, kObrigatorioDireto, "D/DIVERGÊNCIAS"},
        // A mandatory finding counts whatever its situation, on either road.
        {"obrigatória resolvida, direta", 100, 0, 0, 0, true, false, {}, {}, kObrigatorioDireto, "V/ADVERTÊNCIAS"},
        {"obrigatória resolvida, workflow", 100, 1, 0, 0, true, false, {}, {}, kObrigatorioWorkflow, "V/ADVERTÊNCIAS"},
        {"recepção física na versão 2", 100, 0, 0, 2, false, true, {}, {}, kRecepcaoFisica, "V/ADVERTÊNCIAS"},
        {"usuário fora da lista", 100, 0, 1, 0, false, false, conferente, QStringLiteral("C0nf-erente"), kSemPermissao, "V/ADVERTÊNCIAS"},
        {"login recusado", 100, 0, 1, 0, false, false, autorizado, QStringLiteral("errada"), QString(), "V/ADVERTÊNCIAS"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        parametro("NOVRA_MAT.NOTA_ENTRADA_PARAMETROS", "FORMA_BAIXAR_DIVERGENCIA", c.forma);
        parametro("NOVRA_MAT.PARAMETRO_MATERIAIS", "PERMITE_BAIXAR_DIVERGENCIA_NE", c.permite);
        parametro("NOVRA.CONFIG_NOVRA", "VERSAO_CONTROLE_ESTOQUE", c.versao);
        const double k = advertida(c.itens);
        sql(k, QStringLiteral("SITUACAO = '%1'").arg(QLatin1Char(c.situacao[0])));
        if (c.obrigatoriaResolvida || c.recepcaoFisica)
            host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA, DESCRICAO, TIPO, SITUACAO, "
                                "TIPO_DIVERGENCIA) VALUES (:I, :K, 'Anterior', :T, :S, :D)"),
                 {{"I", k * 10 + 9}, {"K", k}, {"T", c.obrigatoriaResolvida ? "O" : "A"}, {"S", c.obrigatoriaResolvida ? "R" : "P"},
                  {"D", c.recepcaoFisica ? QVariant(QStringLiteral("RF")) : QVariant()}});
        if (!c.usuario.isEmpty())
            modal->expect([&c](TForm *form) {
                auto *login = qobject_cast<TF_Login_Confirmacao *>(form);
                EXPECT_TRUE(login);
                if (!login)
                    return mrCancel;
                login->Usuario->SetText(c.usuario);
                login->Senha->SetText(c.senha);
                login->B_OK->Click();
                if (login->isVisible())
                    login->B_Cancela->Click();
                return mrNone;
            });
        dialogs->shown.clear();
        EXPECT_EQ(baixa(), QStringLiteral("Abort"));
        EXPECT_EQ(modal->pending(), 0);
        bool achou = c.mensagem.isEmpty();
        for (const DialogRequest &r : dialogs->shown) {
            achou = achou || r.text == c.mensagem;
            if (c.mensagem.isEmpty())
                EXPECT_NE(r.text, kSemPermissao) << "silent expected";
        }
        if (!c.mensagem.isEmpty()) {
            ASSERT_FALSE(dialogs->shown.empty());
            EXPECT_EQ(dialogs->shown.back().text, c.mensagem);
        }
        EXPECT_TRUE(achou);
        EXPECT_EQ(situacaoGravada(k), QString::fromUtf8(c.situacao));
        EXPECT_EQ(coluna(k, "USUARIO_BAIXA_DIVERGENCIA"), QString());
        EXPECT_EQ(pedidos(k), 0);
        nota()->Cancel();
    }
    // The authorised user passes the login and the list: the dialog follows.
    parametro("NOVRA_MAT.NOTA_ENTRADA_PARAMETROS", "FORMA_BAIXAR_DIVERGENCIA", 0);
    parametro("NOVRA_MAT.PARAMETRO_MATERIAIS", "PERMITE_BAIXAR_DIVERGENCIA_NE", 1);
    parametro("NOVRA.CONFIG_NOVRA", "VERSAO_CONTROLE_ESTOQUE", 1);
    const double k = advertida();
    modal->expect([&](TForm *form) {
        auto *login = qobject_cast<TF_Login_Confirmacao *>(form);
        EXPECT_TRUE(login);
        if (!login)
            return mrCancel;
        login->Usuario->SetText(autorizado.toLower());
        login->Senha->SetText(QStringLiteral("Aut0-rizado"));
        login->B_OK->Click();
        return mrNone;
    });
    justifica(QStringLiteral("Liberada pelo comprador"));
    EXPECT_EQ(baixa(), QString());
    EXPECT_EQ(situacaoGravada(k), QStringLiteral("F/FECHADA"));
}

// The workflow: the request row 'P' and the note's justification written together; the note is
// then locked but for reopening the divergences.
TEST_F(Conferencia, WorkflowWriteOffWritesAPendingRequest)
{
    parametro("NOVRA_MAT.NOTA_ENTRADA_PARAMETROS", "FORMA_BAIXAR_DIVERGENCIA", 1);
    const double k = advertida();
    justifica(QStringLiteral("Diferença de frete"));
    const QDateTime antes = DataHoraServidor().addSecs(-1);
    EXPECT_EQ(baixa(), QString());
    EXPECT_EQ(modal->pending(), 0);
    const auto linhas = host(QStringLiteral("SELECT SITUACAO, JUSTIFICATIVA, USUARIO, DATA FROM NOVRA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW "
                                            "WHERE SEQUENCIAL_NOTA_ENTRADA = :K"),
                             {{"K", k}})
                                .result.rows;
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0][0].toString(), QStringLiteral("P"));
    EXPECT_EQ(linhas[0][1].toString(), QStringLiteral("Diferença de frete"));
    EXPECT_EQ(linhas[0][2].toString(), UsuarioBanco());
    EXPECT_GE(linhas[0][3].toDateTime(), antes);
    EXPECT_EQ(coluna(k, "JUSTIFICATIVA_BAIXA_DIVERGEN"), QStringLiteral("Diferença de frete"));
    EXPECT_EQ(situacaoGravada(k), QStringLiteral("V/ADVERTÊNCIAS"));
    EXPECT_EQ(detalhe->lblWorkflowSituacao->text(), QStringLiteral("Pendente"));
    EXPECT_TRUE(detalhe->b_reabrir->isEnabled());
    EXPECT_FALSE(detalhe->b_baixar->isEnabled());
    EXPECT_TRUE(editando(nota()));

    // Reopening validates again and keeps the request's lock.
    host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA SET VALOR_MERCADORIA = 90, VALOR_TOTAL = 90 WHERE SEQUENCIAL_NOTA_ENTRADA = :K"), {{"K", k}});
    EXPECT_EQ(tenta([&] { detalhe->b_reabrirClick(detalhe->b_reabrir); }), QString());
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_ENTRADA = :K AND TIPO = 'O' "
                                        "AND SITUACAO = 'P'"),
                         {{"K", k}})
                      .toInt(),
              1);
    EXPECT_TRUE(detalhe->ReabrirDivergencias1->isEnabled());
}

// The detail whose save fails once the note is posted, before the unit it joins commits.
class DetalheSaveFalha : public TF_Nota_Entrada_Detalhe_Novo {
public:
    using TF_Nota_Entrada_Detalhe_Novo::TF_Nota_Entrada_Detalhe_Novo;
    void Grava() override
    {
        TF_Nota_Entrada_Detalhe_Novo::Grava();
        if (falha)
            throw Exception(QStringLiteral("falha depois do post"));
    }
    bool falha = false;
};

// The request row and the note's justification go together: a save failing after its post leaves
// neither, and the record on screen keeps the justification it had.
TEST_F(Conferencia, AFailedSaveLeavesNoRequestAndNoJustification)
{
    auto *d = new DetalheSaveFalha(ws.get());
    d->LigaNota(ws->DS_Nota_Entrada);
    d->MainTable = ws->Q_Nota_Entrada;
    delete detalhe;
    detalhe = d;
    F_Nota_Entrada_Detalhe_Novo = d;
    parametro("NOVRA_MAT.NOTA_ENTRADA_PARAMETROS", "FORMA_BAIXAR_DIVERGENCIA", 1);
    const double k = advertida();
    d->falha = true;
    justifica(QStringLiteral("Não deve ficar"));
    EXPECT_EQ(baixa(), QStringLiteral("falha depois do post"));
    EXPECT_EQ(pedidos(k), 0);
    EXPECT_EQ(coluna(k, "JUSTIFICATIVA_BAIXA_DIVERGEN"), QString());
    EXPECT_EQ(f("JUSTIFICATIVA_BAIXA_DIVERGEN")->AsString(), QString());
    d->falha = false;
    justifica(QStringLiteral("Agora sim"));
    EXPECT_EQ(baixa(), QString());
    EXPECT_EQ(pedidos(k), 1);
    EXPECT_EQ(coluna(k, "JUSTIFICATIVA_BAIXA_DIVERGEN"), QStringLiteral("Agora sim"));
    nota()->Cancel();
}

// The screen by the note's last request: none frees the note but its number and dates; one under
// way ("Pendente", "Vistado", "Reprovado") locks everything but reopening; "Aprovado" changes
// nothing; the direct write-off shows its own panel and no reopening.
TEST_F(Conferencia, WorkflowStateOfTheScreen)
{
    parametro("NOVRA_MAT.NOTA_ENTRADA_PARAMETROS", "FORMA_BAIXAR_DIVERGENCIA", 1);
    const double k = advertida();
    struct Caso {
        const char *situacao;  // of the request; null: none
        const char *texto;
        bool travada;
    };
    const Caso casos[] = {{nullptr, "", false}, {"P", "Pendente", true}, {"V", "Vistado", true}, {"R", "Reprovado", true}};
    int id = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        if (c.situacao)
            host(QStringLiteral("INSERT INTO NOVRA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW (ID_APROVACAO_DIVERG_WORKFLOW, SEQUENCIAL_NOTA_ENTRADA, SITUACAO) "
                                "VALUES (:I, :K, :S)"),
                 {{"I", ++id}, {"K", k}, {"S", c.situacao}});
        detalhe->b_conferir_nota->SetCaption(kFechar);
        detalhe->verificaWorkflow();
        EXPECT_EQ(detalhe->lblWorkflowSituacao->text(), QString::fromUtf8(c.texto));
        EXPECT_FALSE(detalhe->pnlWorkflow->isHidden());
        EXPECT_TRUE(detalhe->Panel36->isHidden());
        EXPECT_FALSE(detalhe->b_reabrir->isHidden());
        EXPECT_EQ(detalhe->b_reabrir->isEnabled(), c.travada);
        EXPECT_EQ(detalhe->ReabrirDivergencias1->isEnabled(), c.travada);
        EXPECT_EQ(detalhe->BaixarDivergencias1->isEnabled(), !c.travada);
        EXPECT_EQ(detalhe->FecharNota1->isEnabled(), !c.travada);
        EXPECT_EQ(detalhe->b_baixar->isEnabled(), !c.travada);  // a 'V' note being edited
        EXPECT_EQ(detalhe->DBEdtDespesas->isEnabled(), !c.travada);
        EXPECT_FALSE(detalhe->DBEdit4->isEnabled());      // the number, either way
        EXPECT_FALSE(detalhe->DBDateEdit1->isEnabled());  // not inserting
        EXPECT_TRUE(detalhe->B_Grava->isEnabled());
        if (c.travada)
            EXPECT_FALSE(detalhe->btnProtocolo->isEnabled());
    }
    // Approved: the screen stays as the last step left it.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW (ID_APROVACAO_DIVERG_WORKFLOW, SEQUENCIAL_NOTA_ENTRADA, SITUACAO) "
                        "VALUES (:I, :K, 'A')"),
         {{"I", ++id}, {"K", k}});
    detalhe->verificaWorkflow();
    EXPECT_EQ(detalhe->lblWorkflowSituacao->text(), QStringLiteral("Aprovado"));
    EXPECT_TRUE(detalhe->b_reabrir->isEnabled());
    EXPECT_FALSE(detalhe->DBEdtDespesas->isEnabled());
    // A closed note: no reopening of divergences.
    detalhe->b_conferir_nota->SetCaption(kReabrir);
    detalhe->verificaWorkflow();
    EXPECT_FALSE(detalhe->b_reabrir->isEnabled());
    // Direct write-off.
    parametro("NOVRA_MAT.NOTA_ENTRADA_PARAMETROS", "FORMA_BAIXAR_DIVERGENCIA", 0);
    detalhe->verificaWorkflow();
    EXPECT_TRUE(detalhe->b_reabrir->isHidden());
    EXPECT_FALSE(detalhe->b_reabrir->isEnabled());
    EXPECT_FALSE(detalhe->ReabrirDivergencias1->isEnabled());
    EXPECT_FALSE(detalhe->Panel36->isHidden());
    EXPECT_TRUE(detalhe->pnlWorkflow->isHidden());
    nota()->Cancel();
}

// The console's analysis: sending keeps the situation in SITUACAO_ANTERIOR and puts 'O'; undoing
// is refused while any divergence is no longer pending and otherwise gives the situation back;
// what the clerk had typed is saved, not lost to the reading again.
TEST_F(Conferencia, SendingToAnalysisAndUndoingIt)
{
    parametro("NOVRA_MAT.NOTA_ENTRADA_PARAMETROS", "UTILIZA_CONSOLE_DIVERGENCIA", 1);
    const double k = advertida();
    modal->expectClose();
    EXPECT_EQ(clica(kFechar), QString());  // the validation writes the warning; 'V' again
    ASSERT_EQ(situacaoGravada(k).left(1), QStringLiteral("V"));
    auto envia = [&] { return tenta([&] { detalhe->b_EnviarAnaliseClick(detalhe->btnEnviarAnalise); }); };

    // "No" changes nothing.
    detalhe->btnEnviarAnalise->SetCaption(QStringLiteral("Enviar para Análise"));
    dialogs->expect(IDNO);
    EXPECT_EQ(envia(), QString());
    EXPECT_EQ(coluna(k, "SITUACAO"), QStringLiteral("V"));

    if (!editando(nota()))
        nota()->Edit();
    f("OBSERVACOES")->SetAsString(QStringLiteral("Conferir pesagem"));
    dialogs->expect(IDYES);
    EXPECT_EQ(envia(), QString());
    EXPECT_EQ(coluna(k, "SITUACAO"), QStringLiteral("O"));
    EXPECT_EQ(coluna(k, "SITUACAO_ANTERIOR"), QStringLiteral("V"));
    EXPECT_EQ(coluna(k, "OBSERVACOES"), QStringLiteral("Conferir pesagem"));
    EXPECT_EQ(f("SITUACAO")->AsString(), QStringLiteral("O"));  // the record read again
    EXPECT_EQ(detalhe->btnEnviarAnalise->Caption(), QStringLiteral("Desfazer Envio"));
    EXPECT_TRUE(detalhe->btnEnviarAnalise->isEnabled());
    EXPECT_FALSE(detalhe->B_Grava->isEnabled());
    EXPECT_EQ(detalhe->b_conferir_nota->Caption(), kFechar);

    // A divergence resolved at the console: undoing is refused.
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA SET SITUACAO = 'R' WHERE SEQUENCIAL_NOTA_ENTRADA = :K"), {{"K", k}});
    dialogs->expect(IDYES);
    EXPECT_EQ(envia(), QStringLiteral("Abort"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("É necessário desfazer a Resolução no Console de Divergências Compras Suprimentos antes de Desfazer o Envio!"));
    EXPECT_EQ(coluna(k, "SITUACAO"), QStringLiteral("O"));

    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA SET SITUACAO = 'P' WHERE SEQUENCIAL_NOTA_ENTRADA = :K"), {{"K", k}});
    dialogs->expect(IDYES);
    EXPECT_EQ(envia(), QString());
    EXPECT_EQ(coluna(k, "SITUACAO"), QStringLiteral("V"));
    EXPECT_EQ(f("SITUACAO")->AsString(), QStringLiteral("V"));
    EXPECT_EQ(detalhe->btnEnviarAnalise->Caption(), QStringLiteral("Enviar para Análise"));
    EXPECT_TRUE(detalhe->B_Grava->isEnabled());
    nota()->Cancel();
}

// The tab's grid: with the console off every divergence, pending while the note is open and
// resolved once it is closed; with it on, a divergence whose occurrence item is approved reads
// resolved, and "Divergências Compra" keeps only the pending ones.
TEST_F(Conferencia, DivergenceGridSituations)
{
    const double k = advertida();
    for (const auto &[id, tipo] : {std::pair{1, "O"}, std::pair{2, "A"}, std::pair{3, "A"}})
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA, DESCRICAO, TIPO, SITUACAO) "
                            "VALUES (:I, :K, :D, :T, 'P')"),
             {{"I", k * 10 + id}, {"K", k}, {"D", QStringLiteral("Divergência %1").arg(id)}, {"T", tipo}});
    host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_OCORRENCIA (ID_NOTA_ENTRADA_OCORRENCIA, SEQUENCIAL_NOTA_ENTRADA, SITUACAO) VALUES (1, :K, 'P')"),
         {{"K", k}});
    host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_OCORR_ITEM (ID_NOTA_ENTRADA_OCORR_ITEM, ID_NOTA_ENTRADA_OCORRENCIA, ID_NOTA_ENTRADA_DIVERGENCIA, "
                        "SITUACAO) VALUES (1, 1, :D, 'A')"),
         {{"D", k * 10 + 2}});
    auto situacoes = [&] {
        QString t;
        TQuery *q = detalhe->Q_Compra;
        for (q->First(); !q->Eof(); q->Next())
            t += q->FieldByName(QStringLiteral("TIPO"))->AsString() + q->FieldByName(QStringLiteral("SITUACAO"))->AsString() + QLatin1Char(' ');
        return t.trimmed();
    };
    auto pagina = [&](const char *nome) {
        detalhe->PageControlConferencia->SetActivePage(detalhe->PageControlConferencia->findChild<TTabSheet *>(QString::fromLatin1(nome)));
        detalhe->pgcConferenciaChange();
    };
    detalhe->TabSheetConferenciaShow();
    EXPECT_EQ(situacoes(), QStringLiteral("OP AP AP"));
    EXPECT_FALSE(detalhe->PageControlConferencia->findChild<TTabSheet *>(QStringLiteral("tsDivergenciasCompra"))->TabVisible());
    sql(k, QStringLiteral("SITUACAO = 'F'"));
    detalhe->TabSheetConferenciaShow();
    EXPECT_EQ(situacoes(), QStringLiteral("OR AR AR"));
    // Mandatory rows red, the others black.
    for (int r = 0; r < detalhe->view_Conferencia->ViewRowCount(); ++r)
        EXPECT_EQ(detalhe->view_Conferencia->CellLook(r, 1, false).Text.name(),
                  detalhe->view_Conferencia->ViewCellText(r, 0) == QLatin1String("O") ? QStringLiteral("#ff0000") : QStringLiteral("#000000"));

    parametro("NOVRA_MAT.NOTA_ENTRADA_PARAMETROS", "UTILIZA_CONSOLE_DIVERGENCIA", 1);
    sql(k, QStringLiteral("SITUACAO = 'V'"));
    pagina("tsDivergenciasNota");
    detalhe->TabSheetConferenciaShow();
    EXPECT_TRUE(detalhe->PageControlConferencia->findChild<TTabSheet *>(QStringLiteral("tsDivergenciasCompra"))->TabVisible());
    EXPECT_EQ(situacoes(), QStringLiteral("OP AR AP"));
    pagina("tsDivergenciasCompra");
    EXPECT_EQ(situacoes(), QStringLiteral("OP AP"));
    EXPECT_EQ(detalhe->Q_DivergenciaCompra->RecordCount(), 1);
    EXPECT_EQ(detalhe->Q_DivergenciaCompra->FieldByName(QStringLiteral("SITUACAO_OCORRENCIA"))->AsString(), QStringLiteral("Pendente"));
    EXPECT_TRUE(detalhe->btnEnviarAnalise->isEnabled());
    // Resolved, the occurrence leaves the purchase page for the resolved one.
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA_OCORRENCIA SET SITUACAO = 'R'"));
    pagina("tsDivergenciasCompra");
    EXPECT_TRUE(detalhe->Q_DivergenciaCompra->IsEmpty());
    EXPECT_FALSE(detalhe->btnEnviarAnalise->isEnabled());
    pagina("tsDivergenciasResolvidas");
    ASSERT_EQ(detalhe->Q_ItensOcorencias->RecordCount(), 1);
    EXPECT_EQ(detalhe->Q_ItensOcorencias->FieldByName(QStringLiteral("DIVERGENCIA"))->AsString(), QStringLiteral("Divergência 2"));
    EXPECT_EQ(detalhe->Q_ItensOcorencias->FieldByName(QStringLiteral("DESCRICAO"))->AsString(), QStringLiteral("Aprovada"));
    nota()->Cancel();
}

// The direct write-off of a note with composite items posts the closing webhook in its save.
TEST_F(FechamentoWebhook, DirectWriteOffPostsTheClosingWebhook)
{
    ScopedDialogs dialogs;
    const double k = notaComposta("V");
    host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, SEQUENCIAL_NOTA_ENTRADA) VALUES (:K, 1, 80, :K)"),
         {{"K", k}});
    modal->expect([](TForm *form) {
        auto *d = qobject_cast<TF_Consulta_Divergencia_Baixar *>(form);
        EXPECT_TRUE(d);
        if (!d)
            return mrCancel;
        d->Memo1->SetText(QStringLiteral("Baixada"));
        d->SpeedButton2->Click();
        return mrNone;
    });
    if (!editando(nota()))
        nota()->Edit();
    EXPECT_EQ(tenta([&] { detalhe->b_baixarClick(detalhe->b_baixar); }), QString());
    EXPECT_EQ(situacaoGravada(k), QStringLiteral("F/FECHADA"));
    ASSERT_EQ(sim.count(), 1);
    EXPECT_EQ(sim.received().back().json().value(QStringLiteral("operacao")).toString(), QStringLiteral("insert"));
    EXPECT_EQ(sim.received().back().json().value(QStringLiteral("id_integracao")).toDouble(), k);
}

// The physical reception of the conference on a note of material 501 (1000 kg in 10 pieces, in
// KG) and 502 (20 pieces, in UN): the grids, the close's weight-breakage stop and the reception
// finding the validation writes.
class RecepcaoFisica : public Fechamento {
protected:
    void SetUp() override
    {
        Fechamento::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, UTILIZA_PERMISSAO_USUARIO, "
                 "SOLICITAR_BOLETIM_OCORRENCIA) VALUES (20, 'Retorno com boletim', 1, 0, 1)",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO) VALUES (6, 506, 'Cupim')",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_MATERIAL) VALUES (6, 506, 'Cupim', 6)",
                 "INSERT INTO NOVRA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, QUEBRA_PESO) VALUES (1, 'Quebra de peso', 1)",
             })
            host(QString::fromUtf8(sql));
    }
    // The note with its items in KG and UN, received as products 1 (8 pieces, kg501 kg) and 2
    // (pecas502 pieces), and product 6 of no material of the note; tied to a bulletin of reason 1.
    double notaRecebida(double kg501, double pecas502 = 23)
    {
        const double k = notaGuardada("A", {100, 0});
        host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA SET UNIDADE_ENTRADA = 'KG', QUANTIDADE = 1000, QUANTIDADE_AUXILIAR = 10 "
                            "WHERE SEQUENCIAL_ITEM_ENTRADA = :I"),
             {{"I", k * 10 + 1}});
        host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA SET CODIGO_MATERIAL = 502, UNIDADE_ENTRADA = 'UN', QUANTIDADE = 20 WHERE SEQUENCIAL_ITEM_ENTRADA = :I"),
             {{"I", k * 10 + 2}});
        host(QStringLiteral("INSERT INTO NOVRA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, SEQUENCIAL_NOTA_ENTRADA) VALUES (:K, :K)"), {{"K", k}});
        const struct {
            int produto;
            double quantidade, peso;
        } itens[] = {{1, 8, kg501}, {2, pecas502, 0}, {6, 1, 7}};
        int i = 0;
        for (const auto &it : itens)
            host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) "
                                "VALUES (:I, :K, :P, :Q, :W)"),
                 {{"I", k * 10 + (++i)}, {"K", k}, {"P", it.produto}, {"Q", it.quantidade}, {"W", it.peso}});
        host(QStringLiteral("INSERT INTO NOVRA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_ENTRADA, "
                            "CODIGO_MOTIVO_DEVOLUCAO_VENDA) VALUES (:B, 71, :K, 1)"),
             {{"B", k}, {"K", k}});
        sql(k, QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA = 20, ID_BOLETIM_OCORRENCIA_DEV = %1, REGRA_FINANCEIRA_DEVOLUCAO = 'A'").arg(k));
        // The category as the clerk's choice applies it.
        nota()->Edit();
        detalhe->DBEdit28Exit(detalhe->DBEdit28);
        return k;
    }
};

// Material 501: 10 pieces and 1000 kg against 8 pieces and 1000.5 kg received; 502: 20 pieces
// against 23; 506 belongs to no material of the note. A negative kilo difference is red and bold.
TEST_F(RecepcaoFisica, TheGridComparesPerMaterialWithItsProductsBelow)
{
    const double k = notaRecebida(1000.5);
    EXPECT_FALSE(detalhe->GrRecepcaoFisica->isHidden());
    detalhe->TabSheetConferenciaShow();
    TcxGridDBBandedTableView *v = detalhe->view_RecepcaoFisica;
    ASSERT_EQ(v->ViewRowCount(), 2);
    auto celula = [&](int linha, const char *campo) { return v->ViewCellText(linha, v->ColumnIndex(QString::fromLatin1(campo))); };
    // Pieces: 10 - 8 = 2 more on the note; 20 - 23 = 3 fewer. Kilos: 1000 - 1000.5; 502 is in UN.
    const struct {
        const char *campo, *linha501, *linha502;
    } colunas[] = {
        {"PRODUTO", "501 - Boi gordo", "502 - Dianteiro"},
        {"UNIDADE_ENTRADA", "KG", "UN"},
        {"TOLERANCIA_DESC", "    0,00%", "    0,00%"},
        {"QTDE_NOTA", "10,00", "20,00"},
        {"PESO_NOTA", "1.000,0000", "0,0000"},
        {"QTDE_RECEPCAO", "8,00", "23,00"},
        {"PESO_RECEPCAO", "1.000,5000", "0,0000"},
        {"DIFERENCA_QTDE", "2,00", "-3,00"},
        {"DIFERENCA_PESO", "-0,5000", "0,0000"},
    };
    for (const auto &c : colunas) {
        SCOPED_TRACE(c.campo);
        EXPECT_EQ(celula(0, c.campo), QString::fromUtf8(c.linha501));
        EXPECT_EQ(celula(1, c.campo), QString::fromUtf8(c.linha502));
    }
    // The "Kg" cell of "Diferença" drawn in the form's look, row by row.
    auto aparencia = [&](int linha, bool selecionada) {
        return detalhe->RecepcaoFisicaDBDifPesoCustomDrawCell(detalhe->Q_DivergenciaRecepcaoFisica, v->ViewRowRecord(linha), selecionada);
    };
    EXPECT_EQ(aparencia(0, false).texto, QColor(Qt::red));
    EXPECT_TRUE(aparencia(0, false).negrito);
    EXPECT_EQ(aparencia(1, false).texto, QColor(Qt::black));
    EXPECT_FALSE(aparencia(1, false).negrito);
    // Selected: white on dark blue, still bold.
    EXPECT_EQ(aparencia(0, true).fundo, QColor(0x0A, 0x24, 0x6A));
    EXPECT_EQ(aparencia(0, true).texto, QColor(Qt::white));
    EXPECT_TRUE(aparencia(0, true).negrito);
    EXPECT_NE(dynamic_cast<QStyledItemDelegate *>(v->itemDelegateForColumn(v->ColumnIndex(QStringLiteral("DIFERENCA_PESO")))), nullptr);
    // Each material open on its products, indented; the product of no material of the note is not there.
    TcxGridDetailLevel *d = detalhe->view_RecepcaoFisicaDet;
    EXPECT_EQ(d->ExpandedCount(), 2);
    ASSERT_EQ(d->DetailRowCount(0), 1);
    EXPECT_EQ(d->DetailCellText(0, 0, 0), QStringLiteral("    501 - Boi gordo"));
    EXPECT_EQ(d->DetailCellText(0, 0, 1), QStringLiteral("8,00"));
    EXPECT_EQ(d->DetailCellText(0, 0, 2), QStringLiteral("1.000,500"));
    ASSERT_EQ(d->DetailRowCount(1), 1);
    EXPECT_EQ(d->DetailCellText(1, 0, 0), QStringLiteral("    502 - Dianteiro"));
    for (const auto &r : host(QStringLiteral("SELECT CODIGO_MATERIAL_PAI FROM NOVRA_MAT.V_RECEPCAO_FISICA_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :K"), {{"K", k}})
                             .result.rows)
        EXPECT_NE(r.at(0).toInt(), 506);
    // The memo follows the focused material.
    EXPECT_EQ(detalhe->MemoComoResolver->Text(),
              QStringLiteral("Recebido a mais que a nota: solicitar nota complementar ou lançar ajuste de entrada de 0,500 Kg."));
    detalhe->Q_DivergenciaRecepcaoFisica->Next();
    EXPECT_EQ(detalhe->MemoComoResolver->Text(),
              QStringLiteral("Recebido a mais que a nota: solicitar nota complementar ou lançar ajuste de entrada de 3,00 Pç."));
    nota()->Cancel();
}

// A bulletin whose reason breaks weight, under a company limit, with a kilo difference of 1 or
// more stops the close; the note goes on otherwise, its reception finding written as a warning.
TEST_F(RecepcaoFisica, WeightBreakageStopsTheCloseOrIsRecordedUnattended)
{
    const QString parada = QStringLiteral("Existe divergência, por favor verificar na aba conferência, detalhes da recepção física (Diferença)!");
    const struct {
        const char *caso;
        int quebra;
        double limite, kg501;
        bool para;
        int fisica = 0;  // the bulletin's goods come back physically
    } casos[] = {
        {"quebra, limite, 42 kg a menos", 1, 5, 958, true},
        {"diferença de 1 kg", 1, 5, 999, true},
        {"diferença de 0,5 kg", 1, 5, 999.5, false},
        {"motivo sem quebra", 0, 5, 958, false},
        {"empresa sem limite", 1, 0, 958, false},
        {"devolução física", 1, 5, 958, false, 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        host(QStringLiteral("UPDATE NOVRA_VEN.MOTIVO_DEVOLUCAO_VENDA SET QUEBRA_PESO = :Q"), {{"Q", c.quebra}});
        host(QStringLiteral("UPDATE NOVRA_VEN.PARAMETROS SET LIMITE_QUEBRA_PESO = :L WHERE CODIGO_EMPRESA = 1"), {{"L", c.limite}});
        // 502 received as invoiced: 501 alone decides.
        const double k = notaRecebida(c.kg501, 20);
        host(QStringLiteral("UPDATE NOVRA_VEN.BOLETIM_OCORRENCIA_DEV SET GERA_RECEPCAO_FISICA = :F WHERE SEQUENCIAL_NOTA_ENTRADA = :K"),
             {{"F", c.fisica}, {"K", k}});
        if (c.para) {
            const QString antes = dump();
            EXPECT_EQ(clica(kFechar), QStringLiteral("Abort"));
            EXPECT_EQ(dialogs->lastText(), parada);
            EXPECT_EQ(dump(), antes);
            // Unattended the finding is noted and the close goes on.
            NotaImportadaXML = true;
            detalhe->SequenceNotaEntradaImportacao = k;
            detalhe->encontrouDivergencia = false;
            EXPECT_EQ(clica(kFechar), QString());
            EXPECT_TRUE(detalhe->encontrouDivergencia);
            NotaImportadaXML = false;
        } else {
            modal->expect([](TForm *) { return mrCancel; });
            EXPECT_EQ(clica(kFechar), QString());
            EXPECT_EQ(modal->pending(), 0);
        }
        // 501 differs in kilos beyond a tolerance of 0: a warning of kind RF.
        EXPECT_EQ(situacaoGravada(k), QStringLiteral("V/ADVERTÊNCIAS"));
        EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_ENTRADA = :K AND TIPO = 'A' "
                                            "AND TIPO_DIVERGENCIA = 'RF' AND SITUACAO = 'P'"),
                             {{"K", k}})
                          .toInt(),
                  1);
        nota()->Cancel();
    }
}

// The validation writes a reception finding again only while it stands: one the console took over
// stays, a cleared one goes.
TEST_F(RecepcaoFisica, ValidationRewritesTheReceptionFindings)
{
    const double k = notaRecebida(1000);
    auto achados = [&] {
        QStringList l;
        for (const auto &r : host(QStringLiteral("SELECT DESCRICAO || ' ' || VALOR_A || ' ' || VALOR_B FROM NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA "
                                                 "WHERE SEQUENCIAL_NOTA_ENTRADA = :K AND TIPO_DIVERGENCIA = 'RF' ORDER BY 1"),
                                  {{"K", k}})
                                 .result.rows)
            l << r.at(0).toString();
        return l;
    };
    auto valida = [&] { host(QStringLiteral("BEGIN NOVRA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA(:K); END;"), {{"K", k}}); };
    valida();
    valida();
    // 501 in kilos: 1000 against 1000; 502 in pieces: 20 against 23 (the note minus the difference).
    EXPECT_EQ(achados(), QStringList{QStringLiteral("Recepção física difere da nota: material 502 - Dianteiro 20,00 23,00")});
    // Three more pieces of 502 on the note: cleared.
    host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA SET QUANTIDADE = 23 WHERE SEQUENCIAL_ITEM_ENTRADA = :I"), {{"I", k * 10 + 2}});
    valida();
    EXPECT_TRUE(achados().isEmpty());
    // A finding of the console stays whatever the reception says now.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA, DESCRICAO, TIPO, SITUACAO, "
                        "TIPO_DIVERGENCIA) VALUES (:I, :K, 'No console', 'A', 'P', 'RF')"),
         {{"I", k * 10 + 8}, {"K", k}});
    host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_OCORR_ITEM (ID_NOTA_ENTRADA_OCORR_ITEM, ID_NOTA_ENTRADA_OCORRENCIA, ID_NOTA_ENTRADA_DIVERGENCIA) "
                        "VALUES (:I, 1, :I)"),
         {{"I", k * 10 + 8}});
    valida();
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE ID_NOTA_ENTRADA_DIVERGENCIA = :I"), {{"I", k * 10 + 8}})
                      .toInt(),
              1);
    nota()->Cancel();
}

}  // namespace
