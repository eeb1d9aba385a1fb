// Cargo manifests from the freight-bill list: the editor on a new manifest of the current bill,
// its number, date, observation and link, the freight-bill search and look-up, the loading of the
// bill's invoices (once each, of the bill's company only), the deletion of an item and the list's
// filter; the freight-bill page on the pre-printed form and the manifests' check report, both
// compared with pages composed here from the form's positions.
#include "BillingFixture.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal2.h"
#include "print/PrintDialogs.h"
#include "print/Viewer.h"
#include "transport/freight/U_Fretes_CTRC.h"
#include "transport/freight/U_Fretes_CTRC_Impressao.h"
#include "transport/freight/U_ManifestoCarga.h"

#include <gtest/gtest.h>

namespace {

struct Escrita {
    int linha, coluna;
    QString texto;
    bool direita = false;  // ends at the column
};

// A page as the text printer shows it: the writes in order, a later one over an earlier one,
// trailing blanks and empty lines left out.
QString compoe(int linhas, const std::vector<Escrita> &escritas)
{
    QStringList l;
    for (int i = 0; i < linhas; ++i)
        l << QString();
    for (const Escrita &e : escritas) {
        const int inicio = e.direita ? e.coluna - int(e.texto.size()) + 1 : e.coluna;
        QString &s = l[e.linha - 1];
        if (s.size() < inicio - 1 + e.texto.size())
            s = s.leftJustified(inicio - 1 + int(e.texto.size()));
        s.replace(inicio - 1, e.texto.size(), e.texto);
    }
    for (QString &s : l) {
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
    }
    while (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l.join(QLatin1Char('\n'));
}

const char *const kMeses[] = {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO", "JULHO", "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

struct SpoolCapture {
    std::vector<QByteArray> jobs;
    TRDprint::SpoolFunction saved = TRDprint::Spooler();
    SpoolCapture()
    {
        TRDprint::Spooler() = [this](const QString &, const QString &, const QByteArray &d) { jobs.push_back(d); };
    }
    ~SpoolCapture() { TRDprint::Spooler() = saved; }
};

class ManifestoCarga : public BillingFixture {
protected:
    void SetUp() override
    {
        BillingFixture::SetUp();
        RegistraAcoesManifesto();
        for (const char *sql : {
                 "INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, USERNAME) VALUES (1, 1, 'Faturista', 'FATURISTA')",
                 "UPDATE NOVRA_FIS.EMPRESA SET CIDADE = 'Palmas' WHERE CODIGO_EMPRESA = 1",
                 "UPDATE NOVRA_FIS.EMPRESA SET CIDADE = 'Rio Verde' WHERE CODIGO_EMPRESA = 2",
                 "INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (1, 'Palmas', 'TO')",
                 "INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (2, 'Araguaína', 'TO')",
                 "INSERT INTO NOVRA_PEC.NATUREZA_CARGA (ID_NATUREZA_CARGA, DESCRICAO, SITUACAO) VALUES (1, 'CARNE BOVINA', 'A')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ENDERECO, NUMERO, CIDADE, UF, CNPJ_CPF, INSCRICAO_ESTADUAL) "
                 "VALUES (20, 'Frigorífico Teste Ltda', 'Rua A', '10', 'Palmas', 'TO', '11.222.333/0001-81', '29.111.222-3')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ENDERECO, NUMERO, CIDADE, UF, CNPJ_CPF, INSCRICAO_ESTADUAL) "
                 "VALUES (21, 'Mercado Teste', 'Av B', '200', 'Araguaína', 'TO', '33.444.555/0001-66', '29.555.666-7')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, INSCRICAO_ESTADUAL) "
                 "VALUES (22, 'Distribuidora Consignatária de Carnes do Tocantins Ltda', '44.555.666/0001-77', '29.777.888-9')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF) VALUES (23, 'Pecuarista José', '123.456.789-09')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (24, 'Consignatário Sem Documento')",
                 "INSERT INTO NOVRA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ID_ENTIDADE, CIDADE, UF, INSCRICAO_PRODUTOR) "
                 "VALUES (70, 'Fazenda Santa Luzia', 21, 'Nova Olinda', 'TO', 'PR-4455')",
                 "INSERT INTO NOVRA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ID_ENTIDADE, CIDADE, UF, CNPJ_PROPRIEDADE, INSCRICAO_PRODUTOR) "
                 "VALUES (71, 'Fazenda Boa Vista', 23, 'Colinas', 'TO', '55.666.777/0001-99', 'PR-7788')",
                 // Bill 7: a sender with its address, a rural recipient with no stored address, a
                 // consignee with both documents, paid (0), a rate of 12 and the insurance data.
                 "INSERT INTO NOVRA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SERIE, DATA_EMISSAO, SITUACAO, QUEMPAGA, "
                 "ID_ENTIDADE_REMETENTE, ID_ENTIDADE_DESTINATARIO, ID_ENTIDADE_CONSIGNATARIO, PROPRIEDADE_RURAL_DESTINATARIO, ID_PROPRIEDADE_DESTINATARIO, "
                 "ENDERECO_CONSIGNATARIO, CIDADE_CONSIGNATARIO, UF_CONSIGNATARIO, ID_CIDADE_COLETA, ID_CIDADE_ENTREGA, ID_NATUREZA_CARGA, "
                 "QTDE_VOLUMES, ESPECIE, PESO_FATURA, NOTA_SAIDA_TRANSPORTADA, TOTAL_FATURA, MARCA_VEICULO, PLACA, ID_CIDADE_PLACA, "
                 "PESO_FRETE, CODIGO_FRETE, VALOR_SUBTOTAL, VALOR_SEC_CAT, VALOR_DESPESAS, VALOR_PEDAGIO, VALOR_OUTROS, VALOR_TOTAL, "
                 "BASE_CALCULO, ALIQUOTA, VALOR_ICMS, RESPONSAVEL_SEGURO, NOTAS_MANIFESTO) "
                 "VALUES (501, 1, 7, 'U', TRUNC(SYSDATE), 'I', 0, 20, 21, 22, 1, 70, 'Rua das Indústrias 500', 'Gurupi', 'TO', 1, 2, 1, "
                 "120, 'CAIXAS', 2300.5, 1001, 7500, 'VOLVO', 'ABC1D23', 1, 2300, 44, 276, 1.5, 2, 35.5, 0, 315, 315, 12, 37.8, 4, '1001, 1002,1001')",
                 // Bill 8: a rural sender, stored recipient texts, a consignee without documents,
                 // payer 3, no rate, no invoices for a manifest.
                 "INSERT INTO NOVRA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SERIE, DATA_EMISSAO, SITUACAO, QUEMPAGA, "
                 "ID_ENTIDADE_REMETENTE, ID_ENTIDADE_DESTINATARIO, ID_ENTIDADE_CONSIGNATARIO, PROPRIEDADE_RURAL_REMETENTE, ID_PROPRIEDADE_REMETENTE, "
                 "ENDERECO_DESTINATARIO, CIDADE_DESTINATARIO, UF_DESTINATARIO, ID_CIDADE_COLETA, ID_CIDADE_ENTREGA, ID_NATUREZA_CARGA, "
                 "QTDE_VOLUMES, ESPECIE, PESO_FATURA, TOTAL_FATURA, MARCA_VEICULO, PLACA, ID_CIDADE_PLACA, PESO_FRETE, CODIGO_FRETE, "
                 "VALOR_SUBTOTAL, VALOR_TOTAL, BASE_CALCULO, ALIQUOTA, VALOR_ICMS, OBSERVACAO, NUMERO_RNTRC) "
                 "VALUES (502, 1, 8, 'U', TRUNC(SYSDATE), 'I', 3, 20, 21, 24, 1, 71, 'Rua do Porto 5', 'Imperatriz', 'MA', 2, 1, 1, "
                 "10, 'FARDOS', 500, 1200, 'SCANIA', 'XYZ9K88', 2, 500, 0, 60, 60, 100, 0, 5, NULL, '999')",
                 // Bill 9 of yesterday and bill 7 of company 2.
                 "INSERT INTO NOVRA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, DATA_EMISSAO, SITUACAO, QUEMPAGA, ID_ENTIDADE_REMETENTE, "
                 "ID_ENTIDADE_DESTINATARIO, ID_CIDADE_COLETA, ID_CIDADE_ENTREGA, ID_NATUREZA_CARGA) VALUES (503, 1, 9, TRUNC(SYSDATE) - 1, 'I', 1, 20, 21, 1, 2, 1)",
                 "INSERT INTO NOVRA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, DATA_EMISSAO, SITUACAO, QUEMPAGA, ID_ENTIDADE_REMETENTE, "
                 "ID_ENTIDADE_DESTINATARIO, ID_CIDADE_COLETA, ID_CIDADE_ENTREGA, ID_NATUREZA_CARGA, NOTAS_MANIFESTO) "
                 "VALUES (504, 2, 7, TRUNC(SYSDATE), 'I', 0, 20, 21, 1, 2, 1, '1001')",
                 // The invoices 1001 and 1002 of company 1, and company 2's own 1001.
                 "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, VALOR_TOTAL) "
                 "VALUES (1001, 1001, '1', 1, 10, 'I', 5000)",
                 "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, VALOR_TOTAL) "
                 "VALUES (1002, 1002, '1', 1, 11, 'I', 2500)",
                 "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, VALOR_TOTAL) "
                 "VALUES (2001, 1001, '1', 2, 11, 'I', 999)",
             })
            host(QString::fromUtf8(sql));
        host("UPDATE NOVRA_PEC.FRETE_CTRC SET OBSERVACAO = :o WHERE ID_FRETE_CTRC = 502", {{"o", QStringLiteral("PRIMEIRA LINHA\r\n  SEGUNDA LINHA")}});
        empresaDaSessao(1);
    }

    void TearDown() override
    {
        AcoesFreteCTRC() = TAcoesFreteCTRC{};
        BillingFixture::TearDown();
    }

    std::unique_ptr<TF_Fretes_CTRC> abreLista()
    {
        std::unique_ptr<TF_Fretes_CTRC> l(CreateForm<TF_Fretes_CTRC>(nullptr));
        F_Fretes_CTRC = l.get();
        l->FormShow();
        l->cbImpressos->SetChecked(true);
        l->FiltrarTipo();
        return l;
    }

    static void seleciona(TF_Fretes_CTRC *l, std::initializer_list<int> numeros)
    {
        std::vector<int> linhas;
        for (int n : numeros) {
            ASSERT_TRUE(l->Q_Fretes->Locate("NUMERO_CTRC", n)) << n;
            linhas.push_back(l->Q_Fretes->currentRow());
        }
        l->DBGrid1->clearSelection();
        for (int r : linhas)
            l->DBGrid1->selectionModel()->select(l->DBGrid1->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    static QStringList itens(TQuery *q)
    {
        QStringList out;
        for (q->First(); !q->Eof(); q->Next())
            out << q->FieldByName("NOTA_SAIDA")->AsString() + QLatin1Char('|') + QString::number(q->FieldByName("VALOR_NOTA")->AsFloat(), 'f', 2) +
                       QLatin1Char('|') + q->FieldByName("RAZAO_SOCIAL")->AsString();
        return out;
    }

    QString manifestos()
    {
        return hostList("SELECT NUMERO_MANIFESTO || ':' || SITUACAO || ':' || NVL(ID_FRETE_CTRC, 0) || ':' || CODIGO_EMPRESA || ':' || "
                        "NVL(OBSERVACAO, '-') X FROM NOVRA_PEC.MANIFESTO_CARGA ORDER BY NUMERO_MANIFESTO");
    }
};

// "&Manifesto" without a selection refuses; with the bill selected the editor opens on manifest 1
// of today linked to it; F8 saves and loads the bill's invoices of its own company once, F8 again
// adds nothing; the observation is kept in upper case; "&Grava" closes.
TEST_F(ManifestoCarga, NewManifestFromTheListLoadsTheBillsInvoicesOnce)
{
    auto l = abreLista();
    l->DBGrid1->clearSelection();
    l->b_Manifesto->OnClick(l->b_Manifesto);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("É necessário selecionar o(s) fretes !"));
    EXPECT_EQ(modal->pending(), 0);

    seleciona(l.get(), {7});
    EXPECT_TRUE(l->b_Manifesto->isEnabled());
    EXPECT_TRUE(l->b_ImprimeManifesto->isEnabled());
    QStringList primeira, segunda;
    modal->expect([&](TForm *f) {
        auto *d = qobject_cast<TF_ManifestoCargaDetalhe *>(f);
        EXPECT_TRUE(d);
        if (!d)
            return mrCancel;
        EXPECT_EQ(d->Caption(), QStringLiteral("Manifesto Carga Detalhe"));
        TQuery *m = d->MainTable;
        EXPECT_EQ(m->State(), TDataSetState::dsInsert);
        EXPECT_EQ(m->FieldByName("NUMERO_MANIFESTO")->AsInteger(), 1) << "the first manifest ever";
        EXPECT_EQ(m->FieldByName("DATA_EMISSAO")->AsDateTime().date(), QDate::currentDate());
        EXPECT_EQ(m->FieldByName("NUMERO_CTRC")->AsInteger(), 7);
        EXPECT_EQ(m->FieldByName("ID_FRETE_CTRC")->AsInteger(), 501);
        QChar k(QLatin1Char('c'));
        d->edObservacao->OnKeyPress(d->edObservacao, k);
        EXPECT_EQ(k, QLatin1Char('C'));
        m->FieldByName("OBSERVACAO")->SetAsString(QStringLiteral("carga lacrada"));
        int f8 = 119;
        d->FormKeyDown(f8, Qt::NoModifier);
        primeira = itens(d->Q_ManifestoCargaItem);
        f8 = 119;
        d->FormKeyDown(f8, Qt::NoModifier);
        segunda = itens(d->Q_ManifestoCargaItem);
        d->B_Grava->Click();
        return mrOk;
    });
    l->b_Manifesto->OnClick(l->b_Manifesto);
    EXPECT_EQ(modal->pending(), 0);
    // Company 2's invoice 1001 is not the bill's; the number listed twice is one invoice.
    EXPECT_EQ(primeira, (QStringList{"1001|5000.00|Açougue Teste", "1002|2500.00|Mercado Teste"}));
    EXPECT_EQ(segunda, primeira);
    EXPECT_EQ(manifestos(), QStringLiteral("1:G:501:1:CARGA LACRADA"));
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_PEC.ITEM_MANIFESTO_CARGA").toInt(), 2);
    EXPECT_EQ(hostScalar("SELECT USUARIO_EMISSAO FROM NOVRA_PEC.MANIFESTO_CARGA").toString(), hostScalar("SELECT USER FROM DUAL").toString());
    EXPECT_EQ(hostScalar("SELECT TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY') FROM NOVRA_PEC.MANIFESTO_CARGA").toString(),
              QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_FALSE(l->Q_Fretes->database()->InTransaction());
}

// The next number is one above any company's highest; a bill without invoice numbers is saved and
// answered with the message; the search lists the company's bills newest first and links the one
// chosen; an item is deleted after the question; the list's filter follows its three boxes.
TEST_F(ManifestoCarga, SearchLookupEmptyBillAndItemDeletion)
{
    host("INSERT INTO NOVRA_PEC.MANIFESTO_CARGA (ID_MANIFESTO_CARGA, NUMERO_MANIFESTO, SITUACAO, CODIGO_EMPRESA) VALUES (90, 41, 'I', 2)");
    auto l = abreLista();
    seleciona(l.get(), {8});
    QStringList colunas, ordem;
    QStringList carregados;
    modal->expect([&](TForm *f) {
        auto *d = qobject_cast<TF_ManifestoCargaDetalhe *>(f);
        EXPECT_TRUE(d);
        if (!d)
            return mrCancel;
        TQuery *m = d->MainTable;
        EXPECT_EQ(m->FieldByName("NUMERO_MANIFESTO")->AsInteger(), 42);
        d->b_CarregaNotas->Click();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nenhuma Nota Fiscal Encontrada para o Frete Informado!"));
        EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_PEC.MANIFESTO_CARGA WHERE NUMERO_MANIFESTO = 42 AND SITUACAO = 'G'").toInt(), 1)
            << "saved before the message";
        modal->expect([&](TForm *s) {
            auto *p = qobject_cast<TF_PesquisaGlobal2 *>(s);
            EXPECT_TRUE(p);
            if (!p)
                return mrCancel;
            for (int i = 0; i < p->Query->FieldCount(); ++i)
                colunas << p->Query->Fields(i)->FieldName();
            for (p->Query->First(); !p->Query->Eof(); p->Query->Next())
                ordem << p->Query->FieldByName(QStringLiteral("Número"))->AsString() + QLatin1Char(':') +
                             p->Query->FieldByName(QStringLiteral("Situção"))->AsString();
            EXPECT_TRUE(p->Query->Locate(QStringLiteral("Número"), 7));
            return mrOk;
        });
        int f3 = VK_F3;
        d->edFrete->OnKeyDown(d->edFrete, f3, Qt::NoModifier);
        EXPECT_EQ(m->FieldByName("NUMERO_CTRC")->AsInteger(), 7);
        EXPECT_EQ(m->FieldByName("ID_FRETE_CTRC")->AsInteger(), 501);
        d->b_CarregaNotas->Click();
        EXPECT_TRUE(d->Q_ManifestoCargaItem->Locate("NOTA_SAIDA", 1002));
        dialogs->expect(IDYES);
        d->b_ExcluiItem->Click();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja excluir registro?"));
        carregados = itens(d->Q_ManifestoCargaItem);
        EXPECT_EQ(d->MainTable, m) << "the editor keeps the manifest";
        d->B_Grava->Click();
        return mrOk;
    });
    l->b_Manifesto->OnClick(l->b_Manifesto);
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(colunas, (QStringList{"Chave", "Número", "Data Emissão", "Remetente", "Destinatário", "Peso Frete", "Valor Total", "Situção"}));
    EXPECT_EQ(ordem, (QStringList{"8:A Pagar", "7:Pago", "9:A Pagar"})) << "company 1 only, newest date first, highest number first";
    EXPECT_EQ(carregados, QStringList{"1001|5000.00|Açougue Teste"});
    EXPECT_EQ(manifestos(), QStringLiteral("41:I:0:2:-,42:G:501:1:-"));

    // The list form's filter: company and the ticked situations.
    std::unique_ptr<TF_ManifestoCarga> f(CreateForm<TF_ManifestoCarga>(nullptr));
    f->Q_Empresa->Open();
    f->DBLookupComboBox1->reloadList();
    host("INSERT INTO NOVRA_PEC.MANIFESTO_CARGA (ID_MANIFESTO_CARGA, NUMERO_MANIFESTO, SITUACAO, CODIGO_EMPRESA) VALUES (91, 43, 'C', 1)");
    host("INSERT INTO NOVRA_PEC.MANIFESTO_CARGA (ID_MANIFESTO_CARGA, NUMERO_MANIFESTO, SITUACAO, CODIGO_EMPRESA) VALUES (92, 44, 'I', 1)");
    const struct {
        double empresa;
        bool geradas, impressos, cancelados;
        int linhas;
    } casos[] = {{1, true, false, false, 1}, {1, true, true, true, 3}, {1, false, false, false, 0}, {2, false, true, false, 1}, {1, false, true, true, 2}};
    for (const auto &c : casos) {
        f->DBLookupComboBox1->SetKeyValue(c.empresa);
        f->cbGeradas->SetChecked(c.geradas);
        f->cbImpressos->SetChecked(c.impressos);
        f->cbCancelados->SetChecked(c.cancelados);
        f->Atualizar();
        EXPECT_EQ(f->Q_ManifestoCarga->RecordCount(), c.linhas) << c.empresa << c.geradas << c.impressos << c.cancelados;
    }
}

// Two bills on one job, straight to the printer: every field at the form's line and column.
TEST_F(ManifestoCarga, FreightBillPagesFollowTheForm)
{
    // Bill 7's observation block: 179 characters of observation and the insurance data make 400,
    // of which the form holds 390.
    const QString seguradora = QStringLiteral("COMPANHIA DE SEGUROS DO TOCANTINS E DO BRASIL CENTRAL SA 60");
    const QString rntrc = QStringLiteral("RNTRC-12345678901234"), apolice = QStringLiteral("APOLICE-ROD-000000000000123456");
    const QString averbacao = QStringLiteral("AVERBACAO-000000000000000000000000009876");
    const QString extras = QStringLiteral(" RNTRC ") + rntrc + QStringLiteral(" SEGURADORA ") + seguradora + QStringLiteral(" APOLICE ") + apolice +
                           QStringLiteral(" AVERBACAO ") + averbacao + QStringLiteral(" RESPONSAVEL SEGURO EMITENTE CTE");
    QString obs;
    for (int i = 0; obs.size() < 400 - extras.size(); ++i)
        obs += QString::number(i % 10);
    ASSERT_LE(obs.size(), 200);
    host("UPDATE NOVRA_PEC.FRETE_CTRC SET OBSERVACAO = :o, NUMERO_RNTRC = :r, SEGURADORA = :s, NUMERO_APOLICE = :a, AVERBACAO = :v WHERE ID_FRETE_CTRC = 501",
         {{"o", obs}, {"r", rntrc}, {"s", seguradora}, {"a", apolice}, {"v", averbacao}});
    const QString bloco = obs + extras;
    ASSERT_EQ(bloco.size(), 400);

    SpoolCapture spool;
    auto l = abreLista();
    ImprimeFretesCTRC(l.get(), {501, 502}, false);
    ASSERT_EQ(spool.jobs.size(), 1u);
    TRDprint *p = ImpressoraFretes(l.get(), QStringLiteral("RDprint1"));
    ASSERT_EQ(p->PageCount(), 2);
    EXPECT_EQ(p->TamanhoQteLinhas, 48);
    EXPECT_EQ(p->TamanhoQteColunas, 100);
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    std::vector<Escrita> pagina1 = {
        {3, 77, "000007"},                      // NUMERO_CTRC, "000000"
        {6, 79, "44"},                          // CODIGO_FRETE
        {7, 57, "Palmas"},                      // the list company's CIDADE
        {7, 74, hoje.mid(0, 2)},                // day, month, year of DATA_EMISSAO
        {7, 78, hoje.mid(3, 2)},
        {7, 81, hoje.mid(6, 4)},
        {9, 13, "Frigorífico Teste Ltda"},      // NOME_REMETENTE
        {10, 13, "Rua A 10"},                   // END_REMETENTE (address, number)
        {11, 13, "Palmas"},                     // CID_REMETENTE
        {11, 65, "TO"},                         // UF_REMETENTE
        {12, 13, "11.222.333/0001-81"},         // CPF_CNPJ_REMETENTE
        {12, 61, "29.111.222-3"},               // RG_INSC_REMETENTE
        {14, 13, "Mercado Teste"},              // NOME_DESTINATARIO
        {15, 13, "Fazenda Santa Luzia"},        // empty stored address: the rural property's name
        {16, 13, "Nova Olinda"},                // its city
        {16, 65, "TO"},                         // its UF
        {17, 13, "33.444.555/0001-66"},         // no CNPJ of the property: the owner's document
        {17, 61, "PR-4455"},                    // producer inscription
        {19, 8, QStringLiteral("Distribuidora Consignatária de Carnes do Tocantins Ltda").left(48)},  // comp17, 48 characters
        {20, 8, "Rua das Indústrias 500"},      // ENDERECO_CONSIGNATARIO
        {21, 8, "Gurupi - TO"},                 // CIDADE_CONSIGNATARIO - UF_CONSIGNATARIO
        {22, 15, "X"},                          // QUEMPAGA 0
        {23, 18, "CNPJ:44.555.666/0001-77 I.E.:29.777.888-9"},  // comp17
        {23, 77, "000007"},                     // NUMERO_CTRC
        {27, 5, "CARNE BOVINA"},                // DESCRICAO_NATUREZA
        {27, 20, "120"},                        // QTDE_VOLUMES "0"
        {27, 29, "CAIXAS"},                     // ESPECIE
        {27, 47, "2300,50"},                    // PESO_FATURA "0.00", the workstation's comma
        {27, 62, "001001"},                     // NOTA_SAIDA_TRANSPORTADA "000000" (M3_LITROS empty at 57)
        {27, 83, "7500,00", true},              // TOTAL_FATURA, ending at 83
        {31, 5, "VOLVO"},                       // MARCA_VEICULO
        {31, 25, "ABC1D23"},                    // PLACA
        {31, 55, "Palmas", true},               // CIDADE_PLACA, ending at 55
        {31, 79, "TO", true},                   // UF_PLACA, ending at 79
        {35, 5, "2300,00"},                     // PESO_FRETE (comp17)
        {35, 16, "276,00"},                     // VALOR_SUBTOTAL
        {35, 26, "1,50"},                       // VALOR_SEC_CAT (comp17)
        {35, 29, "2,00"},                       // VALOR_DESPESAS (comp17)
        {35, 32, "35,50"},                      // VALOR_PEDAGIO (comp17)
        {35, 35, "0,00"},                       // VALOR_OUTROS (comp17)
        {35, 44, "315,00"},                     // VALOR_TOTAL
        {35, 59, "315,00"},                     // rate above 0: BASE_CALCULO
        {35, 68, "12,0"},                       // ALIQUOTA "0.0"
        {35, 79, "37,80"},                      // VALOR_ICMS
        {38, 6, "Palmas"},                      // CIDADE_COLETA
        {38, 46, "Araguaína"},                  // CIDADE_ENTREGA
        {40, 59, bloco.mid(0, 54)},             // comp20: characters 1-54
    };
    for (int i = 0; i < 6; ++i)
        pagina1.push_back({41 + i, 57, bloco.mid(54 + 56 * i, 56)});  // 55-110 ... 335-390; 391-400 are lost
    EXPECT_EQ(p->PageText(1), compoe(48, pagina1));
    EXPECT_FALSE(p->PageText(1).contains(bloco.right(10)));
    for (int linha : {27, 38, 39})
        EXPECT_EQ(p->LppDaLinha(1, linha), TLpp::Seis) << linha;
    for (int linha = 40; linha <= 46; ++linha)
        EXPECT_EQ(p->LppDaLinha(1, linha), TLpp::Oito) << linha;

    const std::vector<Escrita> pagina2 = {
        {3, 77, "000008"},
        {6, 79, "0"},
        {7, 57, "Palmas"},
        {7, 74, hoje.mid(0, 2)},
        {7, 78, hoje.mid(3, 2)},
        {7, 81, hoje.mid(6, 4)},
        {9, 13, "Frigorífico Teste Ltda"},
        {10, 13, "Fazenda Boa Vista"},          // the sender's rural property: its name
        {11, 13, "Colinas"},
        {11, 65, "TO"},
        {12, 13, "55.666.777/0001-99"},         // the property's own CNPJ
        {12, 61, "PR-7788"},
        {14, 13, "Mercado Teste"},
        {15, 13, "Rua do Porto 5"},             // the stored recipient texts
        {16, 13, "Imperatriz"},
        {16, 65, "MA"},
        {17, 13, "33.444.555/0001-66"},
        {17, 61, "29.555.666-7"},
        {19, 8, "Consignatário Sem Documento"},
        {21, 8, " - "},                         // no city nor UF stored
        {22, 26, "X"},                          // payer 3
        {23, 77, "000008"},                     // column 18 empty: no CNPJ, no I.E.
        {27, 5, "CARNE BOVINA"},
        {27, 20, "10"},
        {27, 29, "FARDOS"},
        {27, 47, "500,00"},
        {27, 62, "000000"},                     // neither stored nor an outgoing note
        {27, 83, "1200,00", true},
        {31, 5, "SCANIA"},
        {31, 25, "XYZ9K88"},
        {31, 55, "Araguaína", true},
        {31, 79, "TO", true},
        {35, 5, "500,00"},
        {35, 16, "60,00"},
        {35, 26, "0,00"},
        {35, 29, "0,00"},
        {35, 32, "0,00"},
        {35, 35, "0,00"},
        {35, 44, "60,00"},                      // no rate: no base, rate nor ICMS
        {38, 6, "Araguaína"},
        {38, 46, "Palmas"},
        {40, 59, "PRIMEIRA LINHA SEGUNDA LINHA RNTRC 999"},  // the line break as one blank; no insurer, no role
    };
    EXPECT_EQ(p->PageText(2), compoe(48, pagina2));
}

// Preview from the list: its print button inactive; the list read again afterwards, also after a
// failure.
TEST_F(ManifestoCarga, FreightBillPreviewFromTheList)
{
    host("UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_CTRC = NULL");
    auto l = abreLista();
    seleciona(l.get(), {8});
    bool inativo = false;
    int paginas = 0;
    modal->expect([&](TForm *f) {
        auto *v = qobject_cast<TReportPreviewForm *>(f);
        EXPECT_TRUE(v) << ClassName(f).toStdString();
        if (v) {
            inativo = !v->B_Imprimir->isEnabled() && !v->B_Imprimir->isHidden();
            paginas = int(v->Viewer->Document().pages.size());
        }
        l->Q_Fretes->Close();  // shows whether the list is read again after the preview
        return mrCancel;
    });
    l->b_VisualizaClick(nullptr);
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_TRUE(inativo);
    EXPECT_EQ(paginas, 1);
    EXPECT_TRUE(l->Q_Fretes->Active());
    EXPECT_EQ(hostScalar("SELECT SITUACAO FROM NOVRA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = 502").toString(), QStringLiteral("I"));
    // A preview that fails still leaves the list read again and no document open.
    seleciona(l.get(), {8});
    modal->expect([&](TForm *) -> TModalResult {
        l->Q_Fretes->Close();
        throw Exception(QStringLiteral("visualização"));
    });
    EXPECT_THROW(l->b_VisualizaClick(nullptr), Exception);
    EXPECT_TRUE(l->Q_Fretes->Active());
    EXPECT_FALSE(ImpressoraFretes(l.get(), QStringLiteral("RDprint1"))->Aberto());
}

// The check report: no selection refuses; 33 items of one manifest fill lines 9 to 41 of the first
// page and the closing lines of a second page follow alone; previewed with the print button
// hidden, and the manifests marked printed after it; a bill without items prints nothing and
// marks nothing.
TEST_F(ManifestoCarga, CheckReportPagesAndPrintedMarks)
{
    host("INSERT INTO NOVRA_PEC.MANIFESTO_CARGA (ID_MANIFESTO_CARGA, NUMERO_MANIFESTO, SITUACAO, CODIGO_EMPRESA, ID_FRETE_CTRC, OBSERVACAO) "
         "VALUES (900, 5, 'G', 1, 501, 'CONFERIDO NA DOCA 2')");
    host("INSERT INTO NOVRA_PEC.MANIFESTO_CARGA (ID_MANIFESTO_CARGA, NUMERO_MANIFESTO, SITUACAO, CODIGO_EMPRESA, ID_FRETE_CTRC) VALUES (901, 6, 'G', 1, 502)");
    for (int i = 1; i <= 33; ++i) {
        host("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, VALOR_TOTAL) "
             "VALUES (:s, :s, '2', 2, 10, 'I', :v)",
             {{"s", 3000 + i}, {"v", 100 + i + 0.25}});
        host("INSERT INTO NOVRA_PEC.ITEM_MANIFESTO_CARGA (ID_ITEM_MANIFESTO_CARGA, SEQUENCIAL_NOTA_SAIDA, VALOR_NOTA, ID_MANIFESTO_CARGA) VALUES (:i, :s, 1, 900)",
             {{"i", i}, {"s", 3000 + i}});
    }
    auto l = abreLista();
    l->DBGrid1->clearSelection();
    l->b_ImprimeManifesto->OnClick(l->b_ImprimeManifesto);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("É necessário selecionar o frete !"));
    EXPECT_EQ(modal->pending(), 0);

    seleciona(l.get(), {7});
    // A report that fails marks nothing.
    modal->expect([](TForm *) -> TModalResult { throw Exception(QStringLiteral("impressora")); });
    EXPECT_THROW(l->b_ImprimeManifesto->OnClick(l->b_ImprimeManifesto), Exception);
    EXPECT_EQ(hostScalar("SELECT SITUACAO FROM NOVRA_PEC.MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = 900").toString(), QStringLiteral("G"));
    bool oculto = false;
    QString durante;
    modal->expect([&](TForm *f) {
        auto *v = qobject_cast<TReportPreviewForm *>(f);
        EXPECT_TRUE(v) << ClassName(f).toStdString();
        if (v)
            oculto = v->B_Imprimir->isHidden();
        durante = hostScalar("SELECT SITUACAO FROM NOVRA_PEC.MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = 900").toString();
        return mrCancel;
    });
    l->b_ImprimeManifesto->OnClick(l->b_ImprimeManifesto);
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_TRUE(oculto);
    EXPECT_EQ(durante, QStringLiteral("G")) << "marked only once the report ended";
    EXPECT_EQ(hostList("SELECT ID_MANIFESTO_CARGA || ':' || SITUACAO X FROM NOVRA_PEC.MANIFESTO_CARGA ORDER BY 1"), QStringLiteral("900:I,901:G"));

    TRDprint *p = ImpressoraFretes(l.get(), QStringLiteral("RDprint"));
    ASSERT_EQ(p->PageCount(), 2);
    EXPECT_EQ(p->TamanhoQteLinhas, 51);
    EXPECT_EQ(p->TamanhoQteColunas, 170);
    const QDate hoje = QDate::currentDate();
    const QString dia = hoje.toString(QStringLiteral("dd")), ano = hoje.toString(QStringLiteral("yyyy"));
    const QString mes = QString::fromUtf8(kMeses[hoje.month() - 1]);
    // Header (line 0 lies outside the 1-based page; its blank and line 1's print nothing).
    std::vector<Escrita> pagina1 = {
        {3, 60, "PLACA:"}, {3, 68, "ABC1D23"},                // the bill's PLACA
        {4, 123, "Rio Verde"},                                 // the invoices' company CIDADE
        {4, 151, "000005"},                                    // NUMERO_MANIFESTO, "000000" (comp12)
        {5, 122, dia}, {5, 125, "DE"}, {5, 128, mes}, {5, 141, "DE"}, {5, 144, ano},  // the workstation's date
    };
    // Items, comp17: bill number, series "U", invoice number and series, the invoice's
    // VALOR_TOTAL ending at 58, its company, its client.
    for (int i = 1; i <= 33; ++i) {
        const int linha = 8 + i;
        for (const Escrita &e : {Escrita{linha, 2, "7"}, Escrita{linha, 17, "U"}, Escrita{linha, 25, QString::number(3000 + i)}, Escrita{linha, 39, "2"},
                                 Escrita{linha, 58, QStringLiteral("%1,25").arg(100 + i), true}, Escrita{linha, 65, "Agro Teste Ltda"},
                                 Escrita{linha, 115, "Açougue Teste"}})
            pagina1.push_back(e);
    }
    // Closing lines at 45: the observation, the list company's city, the workstation's date.
    const std::vector<Escrita> rodape = {{45, 2, "CONFERIDO NA DOCA 2"}, {45, 114, "Palmas"}, {45, 131, " / "}, {45, 134, dia},
                                         {45, 137, "DE"},                 {45, 140, mes},      {45, 150, "DE"},  {45, 153, ano}};
    pagina1.insert(pagina1.end(), rodape.begin(), rodape.end());
    EXPECT_EQ(p->PageText(1), compoe(51, pagina1));
    EXPECT_EQ(p->PageText(2), compoe(51, rodape)) << "the 33rd item filled the page: the closing lines alone";

    // Bill 8's manifest has no items: an empty report, nothing marked.
    seleciona(l.get(), {8});
    modal->expectClose(mrCancel);
    l->b_ImprimeManifesto->OnClick(l->b_ImprimeManifesto);
    EXPECT_EQ(hostList("SELECT ID_MANIFESTO_CARGA || ':' || SITUACAO X FROM NOVRA_PEC.MANIFESTO_CARGA ORDER BY 1"), QStringLiteral("900:I,901:G"));
    EXPECT_EQ(p->PageText(1), QString());
}

}  // namespace
