// The freight-bill road on a fresh demo, through the screens' own handlers with no SQL between the
// steps: the invoiced notes of the billed load list 7003 to "Gerar Frete" (one bill per recipient,
// each naming the load list's driver, employee code 47 whose id is 4471), "Editar CTRC" on that
// load list, the Gurupi customer's bill edited in "Detalhes Fretes" (price, charged weight, ICMS,
// CFOP, its rural property as the recipient's place), another issuer's NF-e added to its
// transported notes, "Libera&r p/ Emissão" with the incoming note of the freight supplier,
// "&Imprime" on the built-in page (the demo configures no print export) and, once printed, its
// cargo manifest and the manifest's check report. Every expected value is worked out here.
#include "ScriptedDialogs.h"
#include "ScriptedModal.h"
#include "TestDatabase.h"
#include "billing/U_Faturamento.h"
#include "billing/U_nota_faturada.h"
#include "module/Library.h"
#include "print/PrintDialogs.h"
#include "print/TextPrinter.h"
#include "print/Viewer.h"
#include "transport/freight/U_Fretes_CTRC.h"
#include "transport/freight/U_Fretes_CTRC_Detalhe.h"
#include "transport/freight/U_Fretes_CTRC_Impressao.h"
#include "transport/freight/U_GerarFrete.h"
#include "transport/freight/U_ManifestoCarga.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The text printer's jobs as the spooler receives them.
struct Spool {
    std::vector<QByteArray> jobs;
    TRDprint::SpoolFunction anterior = TRDprint::Spooler();
    Spool()
    {
        TRDprint::Spooler() = [this](const QString &, const QString &, const QByteArray &d) { jobs.push_back(d); };
    }
    ~Spool() { TRDprint::Spooler() = anterior; }
};

// A line of a text page, from column 1, trailing blanks left out.
QString linha(const QString &pagina, int n)
{
    const QStringList l = pagina.split(QLatin1Char('\n'));
    return n - 1 < l.size() ? l[n - 1] : QString();
}
// The text at a column of a page line, up to the next two blanks.
QString em(const QString &pagina, int n, int coluna)
{
    const QString l = linha(pagina, n);
    if (coluna - 1 >= l.size())
        return QString();
    QString t = l.mid(coluna - 1);
    const int fim = t.indexOf(QStringLiteral("  "));
    return (fim < 0 ? t : t.left(fim)).trimmed();
}

double centavos(double v) { return std::round(v * 100.0) / 100.0; }
// A value as the page prints it, with the workstation's decimal separator.
QString dois(double v) { return FormatFloat(QStringLiteral("0.00"), v); }

const QString kMotorista = QStringLiteral("Raimundo Nonato Sousa");

class EstradaFrete : public ::testing::Test {
protected:
    void SetUp() override
    {
        LibInit();
        database.writeSessionRows(database.connectionParams());
        DBSync(nullptr, database.host().Handle());
        // Settings of the road: the company emits CT-e in homologation, so its bills are released
        // for emission before they are printed.
        sql(QStringLiteral("UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_CTE = 1, IDENTIFICACAO_AMBIENTE_CTE = 2 WHERE CODIGO_EMPRESA = 1"));
    }
    void TearDown() override
    {
        delete F_Faturamento;
        F_Faturamento = nullptr;
        LibExit();
    }

    db::ExecResult sql(const QString &texto) { return database.host().connection().execute(texto, {}); }
    QVariant valor(const QString &texto)
    {
        const auto r = sql(texto).result.rows;
        return r.empty() ? QVariant() : r[0][0];
    }
    QString textos()
    {
        QStringList t;
        for (const DialogRequest &r : dialogs->shown)
            t << r.text;
        return t.join(QStringLiteral(" || "));
    }

    // The invoiced notes of a load list, from the billing workspace with every state ticked.
    TF_Nota_Faturada *notasFaturadas(double romaneio)
    {
        executa_faturamento(nullptr, 0);
        TF_Faturamento *f = F_Faturamento;
        for (TCheckBox *b : {f->cbPendentes, f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados})
            b->SetChecked(true);
        EXPECT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", romaneio));
        F_Nota_Faturada->FormShow();
        return F_Nota_Faturada;
    }

    static void seleciona(TF_Fretes_CTRC *l, double id)
    {
        ASSERT_TRUE(l->Q_Fretes->Locate(QStringLiteral("ID_FRETE_CTRC"), id));
        const int r = l->Q_Fretes->currentRow();
        l->DBGrid1->clearSelection();
        l->DBGrid1->selectionModel()->select(l->DBGrid1->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        ASSERT_TRUE(l->Q_Fretes->Locate(QStringLiteral("ID_FRETE_CTRC"), id));
    }

    // The clerk's title data for the freight supplier's incoming note: account 9810, cost object 9820.
    void notaDeEntrada()
    {
        modal->expect([](TForm *form) {
            auto *t = qobject_cast<TF_Fretes_CTRC_Titulo *>(form);
            EXPECT_TRUE(t) << ClassName(form).toStdString();
            if (!t)
                return mrCancel;
            // The payer (the plant) and the freight supplier are of the group; no titles mode.
            EXPECT_EQ(t->gbPagar->title(), QStringLiteral("Nota de Entrada"));
            EXPECT_TRUE(t->gbReceber->isHidden());
            t->edtContaPagar->SetText(QStringLiteral("9810"));
            t->ContaExit(true);
            EXPECT_EQ(t->lblContaPagar->Caption(), QStringLiteral("Fretes sobre Compras"));
            t->edtObjetoPagar->SetText(QStringLiteral("9820"));
            t->ObjetoExit(true);
            EXPECT_EQ(t->lblObjetoPagar->Caption(), QStringLiteral("Abate"));
            t->B_OK->Click();
            return mrOk;
        });
    }

    // The gross weight of 7003's orders, worked out from their items, allocations and products.
    double pesoBruto()
    {
        double total = 0;
        const auto itens = sql(QStringLiteral(
                                   "SELECT I.SEQUENCIAL_ITEM_PEDIDO, NVL(I.QUANTIDADE_PESO, 0), NVL(I.QUANTIDADE_FATURAR, 0), NVL(P.EMBALAGEM_INDIVIDUAL, 0), "
                                   "NVL(P.QUANTIDADE_EMBALAGEM, 0), NVL(P.TARA_PRODUCAO, 0), NVL(P.TIPO_CLASSIFICACAO, ' '), NVL(E.PESO, 0) "
                                   "FROM NOVRA_VEN.ITEM_PEDIDO I JOIN NOVRA_VEN.PEDIDO O ON O.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO "
                                   "JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
                                   "LEFT JOIN NOVRA_VEN.EMBALAGEM E ON E.SEQUENCIAL_EMBALAGEM = P.SEQUENCIAL_EMBALAGEM WHERE O.SEQUENCIAL_ROMANEIO = 7003"))
                               .result.rows;
        for (const auto &i : itens) {
            const bool cco = i[6].toString() == QLatin1String("CCO");
            const double tara = cco ? 0 : i[3].toDouble() * i[4].toDouble() + i[7].toDouble() + i[5].toDouble();
            const auto lotes = sql(QStringLiteral("SELECT L.PESO, NVL(LE.TARA_TOTAL, 0) FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L LEFT JOIN NOVRA_PCP.LOTE_ENTRADA LE "
                                                  "ON TO_CHAR(LE.ID_LOTE_ENTRADA) = L.ID_LOTE WHERE L.SEQUENCIAL_ITEM_PEDIDO = %1")
                                       .arg(i[0].toString()))
                                   .result.rows;
            for (const auto &l : lotes)
                total += l[0].toDouble() + (cco ? 0 : l[1].toDouble() != 0 ? l[1].toDouble() : tara);
            if (lotes.empty())
                total += i[1].toDouble() + tara * i[2].toDouble();
        }
        return total;
    }

    // The demo's input: 7003's two notes, their recipients' entities and totals.
    std::vector<std::vector<QVariant>> notas7003()
    {
        return sql(QStringLiteral("SELECT N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, C.ID_ENTIDADE, N.VALOR_TOTAL FROM NOVRA_MAT.NOTA_SAIDA N "
                                  "JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE WHERE N.SEQUENCIAL_ROMANEIO = 7003 "
                                  "ORDER BY N.NOTA_SAIDA"))
            .result.rows;
    }

    // "Gerar CTRC" on both of 7003's notes: the plant's own entity sends, the demo computes the
    // freight from the orders, the plant pays by the load list's freight, the cargo nature is typed; the list of today's
    // pending bills follows, one per recipient, each naming the load list's driver, carrier and truck.
    TF_Nota_Faturada *geraFretes(const std::vector<std::vector<QVariant>> &notas)
    {
        const QString motorista = kMotorista;
        TF_Nota_Faturada *n = notasFaturadas(7003);
        EXPECT_FALSE(n->b_Exportacao_Frete->isHidden());
        EXPECT_EQ(n->b_Exportacao_Frete->Caption(), QStringLiteral("Gerar CTRC"));
        n->b_SelecionarClick(n->b_Selecionar);
        EXPECT_EQ(n->DBGrid1->SelectedRows().size(), 2);
        modal->expect([&](TForm *form) {
            auto *g = qobject_cast<TF_GerarFrete *>(form);
            EXPECT_TRUE(g) << ClassName(form).toStdString();
            if (!g)
                return mrCancel;
            // The entity of the company itself.
            EXPECT_EQ(g->lblNomeEntidade->Caption(), QStringLiteral("Frigorífico Boi Dourado Ltda"));
            EXPECT_FALSE(g->edtEntidade->isEnabled());
            EXPECT_TRUE(g->gbComposicao->isHidden());
        // The orders' gross weight: each allocation's weight and the tare of its product
        // (packaging per unit, box and production tare; a stock entry's own tare first; none for
        // 'CCO'), and for an item without allocations its weight and the tare of each unit billed.
        EXPECT_NEAR(g->edtPesoNotas->Value(), pesoBruto(), 1e-6);
        EXPECT_NEAR(g->edtConsiderarPeso->Value(), pesoBruto(), 1e-6);
            EXPECT_EQ(g->edtTransportadora->Text(), QStringLiteral("1"));
            // 7003's freight is the sender's ('E'): the plant pays ("Pago").
            EXPECT_EQ(g->rgPagador->ItemIndex(), 0);
            g->edtNatureza2->SetValue(1);
            g->NaturezaExit(g->edtNatureza2, g->lblNatureza2);
            EXPECT_EQ(g->lblNatureza2->Caption(), QStringLiteral("CARNE BOVINA RESFRIADA"));
            modal->expect([&](TForm *lista) {
                auto *l = qobject_cast<TF_Fretes_CTRC *>(lista);
                EXPECT_TRUE(l) << ClassName(lista).toStdString();
                if (!l)
                    return mrCancel;
                // One bill per recipient, each with the load list's driver, carrier and truck.
                EXPECT_EQ(l->Q_Fretes->RecordCount(), 2);
                double pesos = 0;
                for (const auto &nota : notas) {
                    EXPECT_TRUE(l->Q_Fretes->Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota[0])) << nota[1].toString().toStdString();
                    auto c = [&](const char *campo) { return l->Q_Fretes->FieldByName(QString::fromLatin1(campo))->AsString(); };
                    EXPECT_EQ(c("NOME_MOTORISTA"), motorista);
                    EXPECT_EQ(c("CPF_MOTORISTA"), QStringLiteral("529.982.247-25"));
                    EXPECT_EQ(c("RG_MOTORISTA"), QStringLiteral("4471-SSP/TO"));
                    EXPECT_EQ(c("FONE_MOTORISTA"), QStringLiteral("63 3411-2020"));
                    EXPECT_EQ(c("CODIGO_MOTORISTA"), QStringLiteral("4471"));
                    EXPECT_EQ(c("ID_ENTIDADE_DESTINATARIO"), nota[2].toString());
                    EXPECT_EQ(c("NOTA_SAIDA_TRANSPORTADA"), nota[1].toString());
                    EXPECT_EQ(c("CODIGO_VEICULO"), QStringLiteral("733"));
                    EXPECT_EQ(c("PLACA"), QStringLiteral("MXP9D12"));
                    EXPECT_EQ(c("DESCRICAO_VEICULO"), QStringLiteral("Mercedes-Benz Atego 2430 baú"));
                    EXPECT_EQ(c("RAZAO_SOCIAL_TRANSPORTADORA"), QStringLiteral("Transportes Rio Tocantins Ltda"));
                    EXPECT_EQ(c("SITUACAO"), QStringLiteral("P"));
                    EXPECT_EQ(c("PAGO_PAGAR"), QStringLiteral("Pago"));
                    EXPECT_DOUBLE_EQ(l->Q_Fretes->FieldByName(QStringLiteral("TOTAL_FATURA"))->AsFloat(), nota[3].toDouble());
                    pesos += l->Q_Fretes->FieldByName(QStringLiteral("PESO_FRETE"))->AsFloat();
                }
                // The charged weight is shared among the recipients' bills.
                EXPECT_NEAR(pesos, pesoBruto(), 0.0015);
                return mrCancel;
            });
            g->b_GerarFrete->Click();
            return mrCancel;
        });
        n->b_Exportacao_Frete->Click();
        EXPECT_EQ(modal->pending(), 0) << textos().toStdString();
        EXPECT_EQ(n->b_Exportacao_Frete->Caption(), QStringLiteral("CTRC"));
        return n;
    }

    TestDatabase database{true};
    ScopedDialogs dialogs;
    ScopedModal modal;
};

TEST_F(EstradaFrete, BillGeneratedEditedReleasedPrintedAndManifested)
{
    const QString motorista = kMotorista;
    const auto notas = notas7003();
    ASSERT_EQ(notas.size(), 2u);

    // 1. The bills generated from the invoiced notes.
    TF_Nota_Faturada *n = geraFretes(notas);
    ASSERT_EQ(n->b_Exportacao_Frete->Caption(), QStringLiteral("CTRC")) << textos().toStdString();

    // The Gurupi customer's bill, the next steps' subject.
    const double id = valor(QStringLiteral("SELECT ID_FRETE_CTRC FROM NOVRA_PEC.FRETE_CTRC WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(notas[1][0].toString()))
                          .toDouble();
    ASSERT_GT(id, 0);
    const QString numero = valor(QStringLiteral("SELECT NUMERO_CTRC FROM NOVRA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = %1").arg(id)).toString();

    // The freight the clerk charges: 608 kg at price row 90 (95.00 a tonne, toll 42.80), ICMS 12%.
    const double peso = 608, tonelada = 95, pedagio = 42.80, aliquota = 12;
    const double subtotal = centavos(std::round(peso / 1000 * tonelada * 1000) / 1000);
    const double base = subtotal + pedagio;
    const double icms = base * aliquota / 100;
    const double total = base;  // the demo's ICMS_PAGO_TOMADOR is unset: the total excludes the ICMS
    const QString chaveTerceiro = QStringLiteral("17240399888777000166550010000045671000045679");

    // 2. "Opções" with "Editar CTRC": the list of 7003's bills.
    std::unique_ptr<TF_Nota_Faturada_CTRC> opcoes(CreateForm<TF_Nota_Faturada_CTRC>(n));
    opcoes->rgOpcao->SetItemIndex(0);
    modal->expect([&](TForm *form) {
        auto *l = qobject_cast<TF_Fretes_CTRC *>(form);
        EXPECT_TRUE(l) << ClassName(form).toStdString();
        if (!l)
            return mrCancel;
        EXPECT_TRUE(l->FiltroRomaneio);
        EXPECT_EQ(l->Q_Fretes->RecordCount(), 2);
        EXPECT_FALSE(l->b_LiberarCTe->isHidden());
        seleciona(l, id);

        // 3. "&Altera": the bill's price, charged weight, ICMS and CFOP; the recipient receives at
        // its rural property; another issuer's NF-e joins the transported notes; "&Grava".
        modal->expect([&](TForm *form2) {
            auto *d = qobject_cast<TF_Fretes_CTRC_Detalhe *>(form2);
            EXPECT_TRUE(d) << ClassName(form2).toStdString();
            if (!d)
                return mrCancel;
            TDataSet *f = d->Frete();
            EXPECT_EQ(d->txtMotorista->Caption(), motorista);
            EXPECT_EQ(d->Q_Notas->RecordCount(), 1);
            f->FieldByName(QStringLiteral("PESO_FRETE"))->SetAsFloat(peso);
            d->edtPreco->OnEnter(d->edtPreco);
            f->FieldByName(QStringLiteral("ID_PRECO_FRETE"))->SetAsFloat(90);
            d->PrecoExit();
            EXPECT_EQ(d->lblPreco->Caption(), QStringLiteral("ARAGUAINA - PALMAS / GURUPI"));
            d->SubtotalEnter();
            f->FieldByName(QStringLiteral("SITUACAO_TRIBUTACAO_ICMS"))->SetAsString(QStringLiteral("000"));
            d->SituacaoExit();
            d->Calcula_Total();
            f->FieldByName(QStringLiteral("ALIQUOTA"))->SetAsFloat(aliquota);
            d->AliquotaExit();
            d->Calcula_Total();
            f->FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetAsFloat(5353);
            d->ckPropDestinatario->SetChecked(true);
            d->PropriedadeClick(false);
            f->FieldByName(QStringLiteral("ID_PROPRIEDADE_DESTINATARIO"))->SetAsFloat(6405);
            d->PropriedadeExit(false);
            EXPECT_EQ(f->FieldByName(QStringLiteral("ENDERECO_DESTINATARIO"))->AsString(), QStringLiteral("Fazenda Água Fria"));
            EXPECT_EQ(f->FieldByName(QStringLiteral("CIDADE_DESTINATARIO"))->AsString(), QStringLiteral("Gurupi"));
            EXPECT_NEAR(f->FieldByName(QStringLiteral("VALOR_SUBTOTAL"))->AsFloat(), subtotal, 1e-9);
            EXPECT_NEAR(f->FieldByName(QStringLiteral("VALOR_PEDAGIO"))->AsFloat(), pedagio, 1e-9);
            EXPECT_NEAR(f->FieldByName(QStringLiteral("BASE_CALCULO"))->AsFloat(), base, 1e-9);
            // The column keeps cents.
            EXPECT_NEAR(f->FieldByName(QStringLiteral("VALOR_ICMS"))->AsFloat(), icms, 0.005);
            EXPECT_NEAR(f->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat(), total, 1e-9);
            modal->expect([&](TForm *form3) {
                auto *nota = qobject_cast<TF_Frete_CTRC_Nota *>(form3);
                EXPECT_TRUE(nota) << ClassName(form3).toStdString();
                if (!nota)
                    return mrCancel;
                TDataSet *q = d->Q_Notas;
                q->FieldByName(QStringLiteral("NOTA_FISCAL_PROPRIA"))->SetAsInteger(0);
                nota->Paineis();
                EXPECT_FALSE(nota->pnlTerceiros->isHidden());
                q->FieldByName(QStringLiteral("CHAVE_ACESSO_NFE"))->SetAsString(chaveTerceiro);
                nota->B_Grava->Click();
                return mrOk;
            });
            d->b_NotaInclui->Click();
            EXPECT_EQ(d->Q_Notas->RecordCount(), 2) << textos().toStdString();
            d->B_Grava->Click();
            return mrOk;
        });
        l->B_AlteraClick(l->B_Altera);
        EXPECT_TRUE(l->Q_Fretes->Locate(QStringLiteral("ID_FRETE_CTRC"), id));
        EXPECT_DOUBLE_EQ(l->Q_Fretes->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat(), centavos(total)) << textos().toStdString();
        EXPECT_EQ(l->Q_Fretes->FieldByName(QStringLiteral("NOME_MOTORISTA"))->AsString(), motorista);

        // 4. "Libera&r p/ Emissão": the freight supplier's incoming note for the bill's total.
        seleciona(l, id);
        EXPECT_EQ(l->b_LiberarCTe->Caption(), QStringLiteral("Libera&r p/ Emissão"));
        notaDeEntrada();
        EXPECT_TRUE(l->b_LiberarCTe->isEnabled());
        l->b_LiberarCTe->Click();
        EXPECT_EQ(modal->pending(), 0) << textos().toStdString();
        EXPECT_TRUE(l->Q_Fretes->Locate(QStringLiteral("ID_FRETE_CTRC"), id));
        EXPECT_EQ(l->Q_Fretes->FieldByName(QStringLiteral("LIBERADO"))->AsInteger(), 1) << textos().toStdString();
        EXPECT_EQ(l->Q_Fretes->FieldByName(QStringLiteral("SITUACAO_CTE"))->AsString(), QStringLiteral("D"));
        const QVariant entrada = l->Q_Fretes->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value();
        EXPECT_FALSE(entrada.isNull());

        // 5. "&Imprime": the built-in page goes to the printer; the bill is printed, its incoming
        // note generated once.
        seleciona(l, id);
        EXPECT_TRUE(l->b_Imprime->isEnabled());
        Spool spool;
        notaDeEntrada();
        l->b_Imprime->Click();
        EXPECT_EQ(spool.jobs.size(), 1u) << textos().toStdString();
        TRDprint *p = ImpressoraFretes(l, QStringLiteral("RDprint1"));
        EXPECT_EQ(p->PageCount(), 1);
        const QString pagina = p->PageText(1);
        EXPECT_EQ(em(pagina, 3, 77), numero.rightJustified(6, QLatin1Char('0')));
        EXPECT_EQ(em(pagina, 14, 13), QStringLiteral("Supermercado Central Eireli"));
        EXPECT_EQ(em(pagina, 15, 13), QStringLiteral("Fazenda Água Fria"));
        EXPECT_EQ(em(pagina, 16, 13), QStringLiteral("Gurupi"));
        EXPECT_EQ(em(pagina, 22, 15), QStringLiteral("X"));
        EXPECT_EQ(em(pagina, 27, 62), notas[1][1].toString().rightJustified(6, QLatin1Char('0')));
        EXPECT_EQ(em(pagina, 31, 25), QStringLiteral("MXP9D12"));
        EXPECT_EQ(em(pagina, 35, 44), dois(total));
        EXPECT_EQ(em(pagina, 35, 59), dois(base));
        EXPECT_EQ(em(pagina, 35, 79), dois(icms));
        EXPECT_TRUE(l->Q_Fretes->Locate(QStringLiteral("ID_FRETE_CTRC"), id));
        EXPECT_EQ(l->Q_Fretes->FieldByName(QStringLiteral("SITUACAO"))->AsString(), QStringLiteral("I"));
        EXPECT_EQ(l->Q_Fretes->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value(), entrada);

        // 6. "&Manifesto" on the printed bill: manifest 1 loads its invoice; then the check
        // report previews it and marks it printed.
        seleciona(l, id);
        EXPECT_TRUE(l->b_Manifesto->isEnabled());
        modal->expect([&](TForm *form2) {
            auto *m = qobject_cast<TF_ManifestoCargaDetalhe *>(form2);
            EXPECT_TRUE(m) << ClassName(form2).toStdString();
            if (!m)
                return mrCancel;
            m->edFrete->Field()->SetAsString(numero);
            m->ConsultaFrete();
            m->CarregaNotas();
            EXPECT_EQ(m->Q_ManifestoCargaItem->RecordCount(), 1) << textos().toStdString();
            m->B_Grava->Click();
            return mrOk;
        });
        l->b_Manifesto->Click();
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM NOVRA_PEC.MANIFESTO_CARGA WHERE ID_FRETE_CTRC = %1 AND SITUACAO = 'G'").arg(id)).toInt(), 1);
        seleciona(l, id);
        QString conferencia;
        modal->expect([&](TForm *form2) {
            auto *v = qobject_cast<TReportPreviewForm *>(form2);
            EXPECT_TRUE(v) << ClassName(form2).toStdString();
            conferencia = ImpressoraFretes(l, QStringLiteral("RDprint"))->PageText(1);
            return mrCancel;
        });
        l->b_ImprimeManifesto->Click();
        EXPECT_EQ(em(conferencia, 3, 68), QStringLiteral("MXP9D12"));
        EXPECT_EQ(em(conferencia, 9, 2), numero);
        EXPECT_EQ(em(conferencia, 9, 25), notas[1][1].toString());
        EXPECT_EQ(em(conferencia, 9, 115), QStringLiteral("Supermercado Central Eireli"));
        return mrCancel;
    });
    try {
        opcoes->SpeedButton2Click(nullptr);
    } catch (const std::exception &e) {
        ADD_FAILURE() << e.what() << " / " << textos().toStdString();
    }
    EXPECT_EQ(modal->pending(), 0) << textos().toStdString();

    // What the road left, as stored: the incoming note of the supplier for the bill's total, the
    // manifest printed.
    const auto e = sql(QStringLiteral("SELECT E.CODIGO_FORNECEDOR, E.VALOR_TOTAL, E.CODIGO_EMPENHO, E.CODIGO_OBJETO_CUSTO FROM NOVRA_MAT.NOTA_ENTRADA E "
                                      "JOIN NOVRA_PEC.FRETE_CTRC F ON F.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA WHERE F.ID_FRETE_CTRC = %1")
                           .arg(id))
                       .result.rows;
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0][0].toInt(), 4102);  // the carrier's supplier (entity 1102)
    EXPECT_NEAR(e[0][1].toDouble(), total, 0.005);
    EXPECT_EQ(e[0][2].toInt(), 9810);
    EXPECT_EQ(e[0][3].toInt(), 9820);
    EXPECT_EQ(valor(QStringLiteral("SELECT SITUACAO FROM NOVRA_PEC.MANIFESTO_CARGA WHERE ID_FRETE_CTRC = %1").arg(id)).toString(), QStringLiteral("I"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM NOVRA_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC = %1").arg(id)).toInt(), 2);
}

// A print export configured by name: the module exports no freight-bill layout, so "&Imprime"
// ends in its message, and the bills it did not print stay pending without notes.
TEST_F(EstradaFrete, ConfiguredExportThatIsNoFreightLayoutPrintsNothing)
{
    sql(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_CTRC = 'ImprimeConhecimentoFrete'"));
    const auto notas = notas7003();
    ASSERT_EQ(notas.size(), 2u);
    TF_Nota_Faturada *n = geraFretes(notas);
    const double id = valor(QStringLiteral("SELECT ID_FRETE_CTRC FROM NOVRA_PEC.FRETE_CTRC WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(notas[1][0].toString()))
                          .toDouble();
    std::unique_ptr<TF_Nota_Faturada_CTRC> opcoes(CreateForm<TF_Nota_Faturada_CTRC>(n));
    opcoes->rgOpcao->SetItemIndex(0);
    Spool spool;
    modal->expect([&](TForm *form) {
        auto *l = qobject_cast<TF_Fretes_CTRC *>(form);
        EXPECT_TRUE(l) << ClassName(form).toStdString();
        if (!l)
            return mrCancel;
        seleciona(l, id);
        l->b_Imprime->Click();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não foi possível executar a impressão do(s) Conhecimento(s) de Transportes Rodoviário de Cargas!"));
        return mrCancel;
    });
    opcoes->SpeedButton2Click(nullptr);
    EXPECT_EQ(modal->pending(), 0) << textos().toStdString();
    EXPECT_TRUE(spool.jobs.empty());
    EXPECT_EQ(valor(QStringLiteral("SELECT SITUACAO || '/' || NVL(TO_CHAR(SEQUENCIAL_NOTA_ENTRADA), '-') FROM NOVRA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = %1")
                        .arg(id))
                  .toString(),
              QStringLiteral("P/-"));
}

}  // namespace
