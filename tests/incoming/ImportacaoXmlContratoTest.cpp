// The import form's side panels of the category: the expense contract and its instalment, the
// occurrence reports of returned goods and the cattle purchase orders, on Transfrio's CT-e
// (supplier 13, entity 103).
#include "ChaveAcessoCasos.h"
#include "ModuleFixture.h"
#include "NotaEntradaFixture.h"
#include "ScriptedDialogs.h"
#include "ScriptedModal.h"
#include "TestSupport.h"

#include "framework/U_PesquisaGlobal5.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "vcl/DBGrids.h"

#include <QFile>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

using Form = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

QByteArray cte()
{
    QFile f(testFixturePath(QStringLiteral("bindings/fixtures/cte400_normal.xml")));
    return f.open(QIODevice::ReadOnly) ? chaves::comDigitoNoId(QString::fromUtf8(f.readAll())).toUtf8() : QByteArray();
}

class PaineisImportacao : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF) VALUES (1, 'Novra Alimentos', '98.765.432/0001-10', 'SP')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (103, 'Transfrio', '11.222.333/0001-44', 'SP', 1)",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC) VALUES (13, 'Transfrio Logistica', 103, '11222333000144')",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC) VALUES (20, 'Outro Fornecedor', '55555555000155')",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, CONTRATO_DESPESA) VALUES (9, 'Despesa', 1, 1)",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA) VALUES (8, 'Frete', 1)",
             })
            host(QString::fromUtf8(sql));
        if (hostScalar("SELECT COUNT(*) FROM NOVRA.CONFIG_NOVRA").toInt() == 0)
            host("INSERT INTO NOVRA.CONFIG_NOVRA (ATIVA_LOG_AUDITORIA) VALUES (1)");
        ImportacaoAutomatica = false;
        NotaImportadaXML = false;
        m_pesquisa.cria();
    }
    void TearDown() override
    {
        for (QPointer<Form> &f : forms)
            delete f.data();
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr;
        TipoDocumento.clear();
        m_pesquisa.libera();
        ModuleFixture::TearDown();
    }
    Form *carrega()
    {
        Form *f = CreateForm<Form>();
        forms.push_back(f);
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = f;
        f->CarregaTextoXML(QString::fromUtf8(cte()));
        f->ExecutaWS(QStringLiteral("CTE"));
        f->CodigoEmpresa = 1;
        f->nEspecie = QStringLiteral("CTE");
        f->CarregaDadosNotaFiscal();
        return f;
    }
    static void categoria(Form *f, const QString &texto)
    {
        f->edt_CategoriaEntrada->setText(texto);
        f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
    }
    // The search's first column as offered, and the row of `escolha` chosen (none: cancelled).
    QStringList oferecidos(const std::function<void()> &clica, const QVariant &escolha = QVariant())
    {
        QStringList r;
        modal->expect([&](TForm *) {
            TQuery *q = F_PesquisaGlobal5->Query;
            for (q->First(); !q->Eof(); q->Next())
                r << q->Fields(0)->AsString();
            return !escolha.isNull() && q->Locate(q->Fields(0)->FieldName(), escolha) ? mrOk : mrCancel;
        });
        clica();
        return r;
    }
    template <class F>
    static QString tenta(F &&fn)
    {
        try {
            fn();
            return QString();
        } catch (const EAbort &) {
            return QStringLiteral("Abort");
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
    }
    std::vector<QPointer<Form>> forms;
    ScopedModal modal;
    PesquisaDoTeste m_pesquisa;
};

// ---- Expense contract ---------------------------------------------------------------------------

// Contracts of supplier 13: 1 has the open instalments 501 ("P1", 250.00, due 20/11/2026) and
// 502 ("P2", 1234.50, due 10/12/2026); 2's only instalment is attached to invoice 930; 3's is
// paid; 4's instalment 504 belongs to invoice 931, which links it: it stays open. Contract 5 is
// supplier 20's, with an open instalment.
class ContratoImportacao : public PaineisImportacao {
protected:
    void SetUp() override
    {
        PaineisImportacao::SetUp();
        host("INSERT INTO NOVRA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, DESCRICAO) VALUES (1, 'Locação')");
        for (int c : {1, 2, 3, 4, 5})
            host(QStringLiteral("INSERT INTO NOVRA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR, DESCRICAO) VALUES (:C, 1, :F, :D)"),
                 {{"C", c}, {"F", c == 5 ? 20 : 13}, {"D", QStringLiteral("Contrato %1").arg(c)}});
        titulo(501, 1, "P1", 250.00, "20/11/2026");
        titulo(502, 1, "P2", 1234.50, "10/12/2026");
        titulo(503, 2, "P1", 90.00, "20/11/2026");
        titulo(504, 3, "P1", 80.00, "20/11/2026", true);
        titulo(505, 4, "P1", 70.00, "20/11/2026");
        titulo(506, 5, "P1", 60.00, "20/11/2026");
        host("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SITUACAO, SEQUENCIAL_TITULO_PAGAR) "
             "VALUES (930, 1, 13, 800, 'A', 503)");
        host("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SITUACAO, SEQUENCIAL_TITULO_PAGAR) "
             "VALUES (931, 1, 13, 801, 'A', 505)");
        host("UPDATE NOVRA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 931 WHERE SEQUENCIAL_TITULO_PAGAR = 505");
    }
    void titulo(int seq, int contrato, const char *numero, double valor, const char *vencimento, bool pago = false)
    {
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, VALOR, ID_CONTRATO, "
                            "DATA_VENCIMENTO, DATA_BAIXA) VALUES (:S, 1, 13, :N, :V, :C, TO_DATE(:D, 'DD/MM/YYYY'), %1)")
                 .arg(pago ? QStringLiteral("TO_DATE('01/11/2026', 'DD/MM/YYYY')") : QStringLiteral("NULL")),
             {{"S", seq}, {"N", QString::fromLatin1(numero)}, {"V", valor}, {"C", contrato}, {"D", QString::fromLatin1(vencimento)}});
    }
    Form *noContrato()
    {
        Form *f = carrega();
        f->edt_Data->setText(QStringLiteral("01/12/2026"));
        categoria(f, QStringLiteral("9"));
        return f;
    }
};

// Each refusal of the contract group on its own state, and what it leaves.
TEST_F(ContratoImportacao, TheSearchesAndExitsNeedTheSupplierAndTheContract)
{
    Form *f = noContrato();
    ASSERT_EQ(f->contrato_despesa, 1);
    ASSERT_TRUE(f->gbContratoDespesas->isVisibleTo(f));

    // No contract: the instalment search says so and shows nothing; the exit clears the number.
    f->NumeroTitulo = QStringLiteral("P9");
    f->btnParcelaClick(f->btnParcela);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("É necessário informar o contrato antes de pesquisar a parcela!"));
    EXPECT_TRUE(modal->shown.isEmpty());
    f->edtParcela->setText(QStringLiteral("P1"));
    f->txtValor->setText(QStringLiteral("1,00"));
    EXPECT_EQ(tenta([&] { f->edtParcelaExit(f->edtParcela); }), QStringLiteral("Abort"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("É necessário informar o contrato!"));
    EXPECT_TRUE(f->NumeroTitulo.isEmpty());
    EXPECT_TRUE(f->txtValor->text().isEmpty());

    // No supplier: the search and the exit clear the five fields.
    const auto preenche = [&] {
        f->edtContrato->setText(QStringLiteral("1"));
        f->txtContrato->setText(QStringLiteral("Contrato 1"));
        f->edtParcela->setText(QStringLiteral("P1"));
        f->txtValor->setText(QStringLiteral("250,00"));
        f->edtDataVencimento->setText(QStringLiteral("20/11/2026"));
    };
    const auto vazios = [&] {
        return f->edtContrato->text().isEmpty() && f->txtContrato->text().isEmpty() && f->edtParcela->text().isEmpty() && f->txtValor->text().isEmpty()
               && f->edtDataVencimento->text().isEmpty();
    };
    f->codFornec = 0;
    preenche();
    f->btnContratoClick(f->btnContrato);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("É necessário informar o fornecedor!"));
    EXPECT_TRUE(vazios());
    EXPECT_TRUE(modal->shown.isEmpty());
    preenche();
    dialogs->shown.clear();
    EXPECT_EQ(tenta([&] { f->edtContratoExit(f->edtContrato); }), QStringLiteral("Abort"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("É necessário informar o fornecedor!"));
    EXPECT_TRUE(vazios());

    // A contract of zero clears them without a word.
    f->codFornec = 13;
    preenche();
    f->edtContrato->setText(QStringLiteral("0"));
    dialogs->shown.clear();
    EXPECT_EQ(tenta([&] { f->edtContratoExit(f->edtContrato); }), QString());
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_TRUE(vazios());
}

// The search offers the supplier's contracts with a pending value; typed, any supplier's contract
// with one shows its description, one without shows none.
TEST_F(ContratoImportacao, ContractsWithAPendingValueAreOfferedAndDescribed)
{
    Form *f = noContrato();
    EXPECT_EQ(oferecidos([&] { f->btnContratoClick(f->btnContrato); }, 4), (QStringList{QStringLiteral("1"), QStringLiteral("4")}));
    EXPECT_EQ(f->edtContrato->text(), QStringLiteral("4"));
    EXPECT_EQ(f->txtContrato->text(), QStringLiteral("Contrato 4"));
    const struct {
        const char *contrato, *descricao;
    } casos[] = {{"5", "Contrato 5"}, {"2", ""}, {"3", ""}, {"1", "Contrato 1"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.contrato);
        f->txtContrato->setText(QStringLiteral("antes"));
        f->edtContrato->setText(QString::fromLatin1(c.contrato));
        dialogs->shown.clear();
        EXPECT_EQ(tenta([&] { f->edtContratoExit(f->edtContrato); }), QString());
        EXPECT_EQ(f->txtContrato->text(), QString::fromUtf8(c.descricao));
        EXPECT_TRUE(dialogs->shown.empty());
    }
}

// The instalment search lists the contract's open instalments newest due date first; the choice
// fills number, value and due date and hands the number to the open workspace.
TEST_F(ContratoImportacao, TheChosenInstalmentIsLoadedAndHandedToTheWorkspace)
{
    auto ws = std::make_unique<TF_Nota_Entrada_Novo>();
    F_Nota_Entrada_Novo = ws.get();
    Form *f = noContrato();
    f->edtContrato->setText(QStringLiteral("1"));
    EXPECT_EQ(oferecidos([&] { f->btnParcelaClick(f->btnParcela); }, 502), (QStringList{QStringLiteral("502"), QStringLiteral("501")}));
    EXPECT_EQ(f->NumeroTitulo, QStringLiteral("P2"));
    EXPECT_EQ(f->edtParcela->text(), QStringLiteral("P2"));
    EXPECT_EQ(f->txtValor->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(f->edtDataVencimento->text(), QStringLiteral("10/12/2026"));
    EXPECT_EQ(ws->v_numero_titulo, QStringLiteral("P2"));
    // The due date after the entry date passes; moved before it by hand, it is refused.
    dialogs->shown.clear();
    EXPECT_EQ(tenta([&] { f->edtDataVencimentoExit(f->edtDataVencimento); }), QString());
    EXPECT_TRUE(dialogs->shown.empty());
    for (const char *data : {"30/11/2026", ""}) {
        SCOPED_TRACE(data);
        f->edtDataVencimento->setText(QString::fromLatin1(data));
        EXPECT_EQ(tenta([&] { f->edtDataVencimentoExit(f->edtDataVencimento); }), QStringLiteral("Abort"));
        EXPECT_EQ(dialogs->lastText(),
                  QStringLiteral("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do título do contrato!"));
    }
    // Not a contract category: the due date is not checked.
    f->contrato_despesa = 0;
    dialogs->shown.clear();
    EXPECT_EQ(tenta([&] { f->edtDataVencimentoExit(f->edtDataVencimento); }), QString());
    EXPECT_TRUE(dialogs->shown.empty());

    // The workspace closed: the instalment is loaded all the same.
    F_Nota_Entrada_Novo = nullptr;
    f->edtParcela->setText(QStringLiteral("P1"));
    f->edtParcelaExit(f->edtParcela);
    EXPECT_EQ(f->NumeroTitulo, QStringLiteral("P1"));
    EXPECT_EQ(f->txtValor->text(), QStringLiteral("250,00"));
    EXPECT_EQ(f->edtDataVencimento->text(), QStringLiteral("20/11/2026"));
    EXPECT_EQ(ws->v_numero_titulo, QStringLiteral("P2"));
    // An instalment that is not open changes nothing.
    f->edtParcela->setText(QStringLiteral("P7"));
    f->edtParcelaExit(f->edtParcela);
    EXPECT_EQ(f->NumeroTitulo, QStringLiteral("P1"));
    EXPECT_EQ(f->txtValor->text(), QStringLiteral("250,00"));
}

// The category confirmed again clears the contract, the instalment and the hand-over number.
TEST_F(ContratoImportacao, ACategoryConfirmedAgainClearsTheContract)
{
    Form *f = noContrato();
    f->edtContrato->setText(QStringLiteral("1"));
    f->edtParcela->setText(QStringLiteral("P1"));
    f->edtContratoExit(f->edtContrato);
    f->edtParcelaExit(f->edtParcela);
    ASSERT_EQ(f->NumeroTitulo, QStringLiteral("P1"));
    categoria(f, QStringLiteral("8"));
    EXPECT_EQ(f->contrato_despesa, 0);
    EXPECT_FALSE(f->gbContratoDespesas->isVisibleTo(f));
    EXPECT_TRUE(f->NumeroTitulo.isEmpty());
    for (QLineEdit *e : {static_cast<QLineEdit *>(f->edtContrato), static_cast<QLineEdit *>(f->edtParcela), static_cast<QLineEdit *>(f->edtDataVencimento)})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    EXPECT_TRUE(f->txtContrato->text().isEmpty());
    EXPECT_TRUE(f->txtValor->text().isEmpty());
}

// ---- Occurrence reports and cattle orders --------------------------------------------------------

struct Linha {  // one occurrence report row as the list shows it
    int bo, pedido;
    QString fisica, tipo;
    QVariant nf;
    bool operator==(const Linha &o) const { return bo == o.bo && pedido == o.pedido && fisica == o.fisica && tipo == o.tipo && nf == o.nf; }
};

std::ostream &operator<<(std::ostream &os, const Linha &l)
{
    return os << "{" << l.bo << " " << l.pedido << " " << l.fisica.toStdString() << " " << l.tipo.toStdString() << " " << l.nf.toString().toStdString() << "}";
}

// Clients: 70 is the CT-e's entity 103 (CNPJ 11.222.333/0001-44), 71 its branch, 72 another firm.
// Reports of company 1: 801 (client 70, order 9001 with outgoing note 4501, integral, physical
// return), 802 (branch 71, order 9002 without outgoing note, partial), 803 (client 72), 804
// (client 70, already tied), 805 (client 70, operation 'R'), 806 (client 70, no items), 807
// (client 70, company 2).
class BoletimImportacao : public PaineisImportacao {
protected:
    void SetUp() override
    {
        PaineisImportacao::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, ID_ENTIDADE) VALUES (70, 'Transfrio', '11.222.333/0001-44', 103)",
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, CGC_MATRIZ) VALUES (71, 'Transfrio Filial', '11.222.333/0002-25', '11.222.333/0001-44')",
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC) VALUES (72, 'Outro', '55.555.555/0001-55')",
                 "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (1, 4501, 9001)",
             })
            host(QString::fromUtf8(sql));
        boletim(801, 70, 9001, "I", 1, 0, 1);
        boletim(802, 71, 9002, "P", 0, 0, 1);
        boletim(803, 72, 9003, "I", 0, 0, 1);
        boletim(804, 70, 9001, "I", 0, 1, 1);
        boletim(805, 70, 9001, "R", 0, 0, 1);
        boletim(806, 70, 9001, "I", 0, 0, 1, false);
        boletim(807, 70, 9001, "I", 0, 0, 2);
    }
    void boletim(int bo, int cliente, int pedido, const char *operacao, int fisica, int usado, int empresa, bool itens = true)
    {
        host(QStringLiteral("INSERT INTO NOVRA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO, OPERACAO, DATA, "
                            "CODIGO_CLIENTE, GERA_RECEPCAO_FISICA, NOTA_ENTRADA) VALUES (:B, :E, :P, :O, TO_DATE('05/03/2024', 'DD/MM/YYYY'), :C, :F, :U)"),
             {{"B", bo}, {"E", empresa}, {"P", pedido}, {"O", QString::fromLatin1(operacao)}, {"C", cliente}, {"F", fisica}, {"U", usado}});
        if (itens)
            for (int i : {1, 2})
                host(QStringLiteral("INSERT INTO NOVRA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA, SEQUENCIAL_PEDIDO, "
                                    "QUANTIDADE) VALUES (:I, :B, :P, 1)"),
                     {{"I", bo * 10 + i}, {"B", bo}, {"P", pedido}});
    }
    static std::vector<Linha> linhas(Form *f)
    {
        std::vector<Linha> r;
        TDataSet *m = f->RxMemoryBO;
        for (m->First(); !m->Eof(); m->Next()) {
            TField *nf = m->FieldByName(QStringLiteral("NF"));
            EXPECT_EQ(m->FieldByName(QStringLiteral("DATA"))->AsDateTime().date(), QDate(2024, 3, 5));
            r.push_back({m->FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->AsInteger(), m->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsInteger(),
                         m->FieldByName(QStringLiteral("DESC_RECEPCAO_FISICA"))->AsString(), m->FieldByName(QStringLiteral("TIPO_DEVOLUCAO"))->AsString(),
                         nf->IsNull() ? QVariant() : QVariant(nf->AsInteger())});
        }
        return r;
    }
};

// The client's free reports of the company and its branches' are offered; each added report is one
// row from its first item, with the order's outgoing note when there is one; the same report may
// come twice; a report without items and an entity that is no client add nothing.
TEST_F(BoletimImportacao, ReportsOfTheClientAndItsBranchesAreAdded)
{
    Form *f = carrega();
    ASSERT_DOUBLE_EQ(f->IdEntidade, 103);
    EXPECT_EQ(oferecidos([&] { f->btnAdicionaBO->Click(); }, 801),
              (QStringList{QStringLiteral("801"), QStringLiteral("802"), QStringLiteral("806")}));
    EXPECT_DOUBLE_EQ(f->ClienteBOCodigo, 70);
    EXPECT_EQ(f->ClienteBOCnpj, QStringLiteral("11.222.333/0001-44"));
    oferecidos([&] { f->btnAdicionaBOClick(f->btnAdicionaBO); }, 802);
    oferecidos([&] { f->btnAdicionaBOClick(f->btnAdicionaBO); }, 801);
    const std::vector<Linha> esperado{{801, 9001, QStringLiteral("Sim"), QStringLiteral("Integral"), 4501},
                                      {802, 9002, QStringLiteral("Não"), QStringLiteral("Parcial"), QVariant()},
                                      {801, 9001, QStringLiteral("Sim"), QStringLiteral("Integral"), 4501}};
    EXPECT_EQ(linhas(f), esperado);
    EXPECT_TRUE(dialogs->shown.empty());

    oferecidos([&] { f->btnAdicionaBOClick(f->btnAdicionaBO); }, 806);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não foram encontrados itens para este B.O. selecionado ! Favor verificar este B.O. "));
    EXPECT_EQ(linhas(f).size(), 3u);

    // The entity is no client: nothing is searched and the stored client is cleared.
    host("UPDATE NOVRA_FIN.CLIENTE SET ID_ENTIDADE = NULL");
    const int mostrados = modal->shown.size();
    f->btnAdicionaBOClick(f->btnAdicionaBO);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Cliente não encontrado! "));
    EXPECT_EQ(modal->shown.size(), mostrados);
    EXPECT_DOUBLE_EQ(f->ClienteBOCodigo, 0);
    EXPECT_TRUE(f->ClienteBOCnpj.isEmpty());
    EXPECT_EQ(linhas(f).size(), 3u);

    // Deleting asks first; No keeps the row, Yes deletes the current one.
    f->RxMemoryBO->First();
    f->RxMemoryBO->Next();
    dialogs->expect(IDNO);
    f->btnExcluiBO->Click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Confirma exclusão do registro selecionado?"));
    EXPECT_EQ(linhas(f).size(), 3u);
    f->RxMemoryBO->First();
    f->RxMemoryBO->Next();
    dialogs->expect(IDYES);
    f->btnExcluiBO->Click();
    EXPECT_EQ(linhas(f), (std::vector<Linha>{esperado[0], esperado[2]}));
}

// Cattle orders: those with a value, of any supplier, newest emission first; each added one with its
// breeder (the owner of the property's entity), its property and its value; twice when chosen
// twice.
TEST_F(PaineisImportacao, CattleOrdersAreListedWithTheirBreederAndProperty)
{
    for (const char *sql : {
             "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (300, 'José da Silva', '123.456.789-09', 'MT', 1)",
             "INSERT INTO NOVRA_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE) VALUES (30, 300)",
             "INSERT INTO NOVRA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ID_ENTIDADE) VALUES (40, 'Fazenda Boa Vista', 300)",
             "INSERT INTO NOVRA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, VALOR_TOTAL, DATA_EMISSAO) "
             "VALUES (61, 40, 150000.50, TO_DATE('01/03/2024', 'DD/MM/YYYY'))",
             "INSERT INTO NOVRA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, VALOR_TOTAL, DATA_EMISSAO) "
             "VALUES (62, 40, 80000, TO_DATE('10/03/2024', 'DD/MM/YYYY'))",
             "INSERT INTO NOVRA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, VALOR_TOTAL, DATA_EMISSAO) "
             "VALUES (63, 40, 0, TO_DATE('12/03/2024', 'DD/MM/YYYY'))",
             "INSERT INTO NOVRA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, DATA_EMISSAO) VALUES (64, 40, TO_DATE('13/03/2024', 'DD/MM/YYYY'))",
         })
        host(QString::fromUtf8(sql));
    Form *f = carrega();
    EXPECT_EQ(oferecidos([&] { f->btnAdicionaOcAnimais->Click(); }, 61), (QStringList{QStringLiteral("62"), QStringLiteral("61")}));
    oferecidos([&] { f->btnAdicionaOcAnimaisClick(f->btnAdicionaOcAnimais); }, 61);
    oferecidos([&] { f->btnAdicionaOcAnimaisClick(f->btnAdicionaOcAnimais); });  // cancelled
    TDataSet *m = f->RxMemoryOcAnimais;
    ASSERT_EQ(m->RecordCount(), 2);
    for (m->First(); !m->Eof(); m->Next()) {
        EXPECT_EQ(m->FieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))->AsInteger(), 61);
        EXPECT_EQ(m->FieldByName(QStringLiteral("PECUARISTA"))->AsString(), QStringLiteral("José da Silva"));
        EXPECT_EQ(m->FieldByName(QStringLiteral("PROPRIEDADE"))->AsString(), QStringLiteral("Fazenda Boa Vista"));
        EXPECT_DOUBLE_EQ(m->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat(), 150000.50);
        EXPECT_TRUE(m->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->IsNull());
    }
    dialogs->expect(IDYES);
    f->btnExcluiOcAnimaisClick(f->btnExcluiOcAnimais);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Confirma exclusão do registro selecionado?"));
    EXPECT_EQ(m->RecordCount(), 1);
}

}  // namespace
