// Printing the workspace's current incoming note: the print dialog "Impressão" and its post, the
// NF-e or layout decision, the materials receipt after a second login and the single-note report
// for a destination company. The note's print entry is one this program exports and registers.
#include "../layouts/ConfereGolden.h"
#include "NotaEntradaFixture.h"
#include "ScriptedDialogs.h"
#include "ScriptedModal.h"
#include "framework/U_Login_Confirmacao.h"
#include "framework/U_PesquisaGlobal2.h"
#include "framework/U_Preview.h"
#include "incoming/U_Nota_Entrada_Impressao.h"
#include "incoming/U_Rel_Nota_Entrada_Unica.h"
#include "incoming/U_Relatorio_Recibo_Nota.h"
#include "module/ExportacaoModulo.h"
#include "print/PrintDialogs.h"
#include "print/Report.h"

#include <QSpinBox>

namespace {

struct ChamadaImpressao {
    void *form;
    void *impressora;
    double chave;
};
std::vector<ChamadaImpressao> chamadasImpressao;

}  // namespace

// An installation's incoming-note print entry: the workspace, its text printer, the note's key.
extern "C" __attribute__((visibility("default"))) void teste_imprime_nota_entrada(void *form, void *impressora, double chave)
{
    chamadasImpressao.push_back({form, impressora, chave});
}
// Registered, but not exported under that name.
static const char *const kNaoExportada = "teste_imprime_nota_entrada_ausente";

namespace {

class Impressao : public NotaEntradaFixture {
protected:
    void SetUp() override
    {
        NotaEntradaFixture::SetUp();
        ExportacoesImpressaoNotaEntrada() << QStringLiteral("teste_imprime_nota_entrada") << QString::fromLatin1(kNaoExportada);
        chamadasImpressao.clear();
        ws->geraNFe = [this](QWidget *dono, const std::vector<int> &chaves, int quantidade, const QString &tpnf, double nfini, int funcao) {
            nfe.push_back({dono, chaves, quantidade, tpnf, nfini, funcao});
        };
        if (hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA.CONFIG_NOVRA")).toInt() == 0)
            host(QStringLiteral("INSERT INTO NOVRA.CONFIG_NOVRA (ATIVA_NOTA_ENTRADA_UNIFICADA) VALUES (1)"));
        configura("teste_imprime_nota_entrada", "METODO_B");
        host(QStringLiteral("INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, UF, ID_ENTIDADE) VALUES (31, 'Fornecedor Sul Cliente', '11.222.333/0001-81', 'SP', 100)"));
        host(QStringLiteral("INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, ID_ENTIDADE) VALUES (32, 'Sem CNPJ', 'SP', 100)"));
        host(QStringLiteral("INSERT INTO NOVRA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ENDERECO, ID_ENTIDADE) VALUES (5, 'Estrada do Açude km 4', 100)"));
        host(QStringLiteral("INSERT INTO NOVRA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ID_ENTIDADE) VALUES (5, 'Fazenda Boa Vista', 100)"));
        host(QStringLiteral("INSERT INTO NOVRA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ID_ENTIDADE) VALUES (7, 'Sítio Três Irmãos', 100)"));
    }
    void TearDown() override
    {
        ExportacoesImpressaoNotaEntrada().clear();
        NotaEntradaFixture::TearDown();
    }

    void configura(const char *exportacao, const char *metodo)
    {
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_NOTA_ENTRADA = :E, CALCULO_FATURAMENTO = :M"),
             {{"E", exportacao ? QVariant(QString::fromLatin1(exportacao)) : QVariant()}, {"M", QString::fromLatin1(metodo)}});
    }
    // A stored open note of supplier 10 (model 01), with its client, category and property.
    void notaGravada(int chave, int categoria, QVariant cliente = 30, QVariant propriedade = QVariant())
    {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, CODIGO_CLIENTE, "
                            "SEQUENCIAL_CATEGORIA_ENTRADA, ID_MODELO_DOCUMENTO_EFD, NOTA_ENTRADA, SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_ENTRADA, "
                            "DATA_EMISSAO, VALOR_TOTAL, TOTAL_PRODUTOS, ID_PROPRIEDADE_RURAL, CONFERIDA) "
                            "VALUES (:K, 1, 10, :CL, :CAT, 2, :K, '1', 'NFE', 'M', 'A', TO_DATE('20/12/2026', 'DD/MM/YYYY'), TO_DATE('18/12/2026', 'DD/MM/YYYY'), 1500.5, 1234.56, :P, 'N')"),
             {{"K", chave}, {"CL", cliente}, {"CAT", categoria}, {"P", propriedade}});
        abreLista();
        ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave));
    }
    // The print dialog of the next show: acao acts on it and says how it closes.
    void noDialogo(std::function<TModalResult(TF_Nota_Entrada_Impressao *)> acao)
    {
        modal->expect([acao](TForm *f) {
            auto *d = qobject_cast<TF_Nota_Entrada_Impressao *>(f);
            EXPECT_NE(d, nullptr) << ClassName(f).toStdString();
            return d ? acao(d) : mrCancel;
        });
    }
    // "OK" pressed: the error it raised (empty when none), the dialog's result then.
    static QString ok(TF_Nota_Entrada_Impressao *d)
    {
        try {
            d->B_OK->Click();
            return QString();
        } catch (const EAbort &) {
            return QStringLiteral("Abort");
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
    }
    void imprime()
    {
        try {
            ws->b_imprime_notaClick(nullptr);
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
    }

    struct GeracaoNFe {
        QWidget *dono;
        std::vector<int> chaves;
        int quantidade;
        QString tpnf;
        double nfini;
        int funcao;
    };
    std::vector<GeracaoNFe> nfe;
    ScopedModal modal;
    ScopedDialogs dialogs;
};

const QString kSemImprimeNotas = QStringLiteral(
    "Não foi possível gerar o arquivo NF-e!\nA opção Imprime notas do cadastro de Categoria de nota de entrada, codigo 1, deve ser marcada.");
const QString kSemImpressao = QStringLiteral("Não foi possível executar a impressão da nota!");

TEST_F(Impressao, TheNoteGoesToItsNfeOrTheLayoutByNfeUseEnvironmentAndCategory)
{
    struct Caso {
        const char *nome;
        int utilizaNfe, ambiente, categoria;  // category 5 prints notes, 1 does not
        bool geraNfe, layout;
        QString aviso;
    };
    const Caso casos[] = {
        {"production: the NF-e only", 1, 1, 5, true, false, QString()},
        {"homologation: the NF-e and the layout", 1, 2, 5, true, true, QString()},
        {"without NF-e: the layout only", 0, 1, 5, false, true, QString()},
        {"without NF-e, a category that does not print notes", 0, 2, 1, false, true, QString()},
        {"production, a category that does not print notes", 1, 1, 1, false, false, kSemImprimeNotas},
        {"homologation, a category that does not print notes: the layout still", 1, 2, 1, false, true, kSemImprimeNotas},
    };
    int chave = 500;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        notaGravada(++chave, c.categoria);
        nfe.clear();
        chamadasImpressao.clear();
        dialogs->shown.clear();
        ws->utiliza_nfe = c.utilizaNfe;
        ws->tipo_ambiente = c.ambiente;
        noDialogo([](TF_Nota_Entrada_Impressao *d) {
            EXPECT_EQ(ok(d), QString());
            return d->ModalResult();
        });
        imprime();
        ASSERT_EQ(nfe.size(), c.geraNfe ? 1u : 0u);
        if (c.geraNfe) {
            EXPECT_EQ(nfe[0].dono, ws.get());
            EXPECT_EQ(nfe[0].chaves, std::vector<int>{chave});
            EXPECT_EQ(nfe[0].quantidade, 1);
            EXPECT_EQ(nfe[0].tpnf, QStringLiteral("ES"));
            EXPECT_EQ(nfe[0].nfini, -1);
            EXPECT_EQ(nfe[0].funcao, 1);
        }
        ASSERT_EQ(chamadasImpressao.size(), c.layout ? 1u : 0u);
        if (c.layout) {
            EXPECT_EQ(chamadasImpressao[0].form, ws.get());
            EXPECT_EQ(chamadasImpressao[0].impressora, ws->RDprint);
            EXPECT_EQ(chamadasImpressao[0].chave, double(chave));
        }
        ASSERT_EQ(dialogs->shown.size(), c.aviso.isEmpty() ? 0u : 1u);
        if (!c.aviso.isEmpty())
            EXPECT_EQ(dialogs->lastText(), c.aviso);
        EXPECT_EQ(F_Nota_Entrada_Impressao, nullptr);
        EXPECT_EQ(modal->pending(), 0);
    }
}

TEST_F(Impressao, AnExportThatCannotBeCalledGivesItsMessageAndNothingPrints)
{
    notaGravada(601, 1);
    ws->utiliza_nfe = 0;
    // Empty, unknown, a one-argument print entry of the module, registered but not exported.
    for (const char *nome : {"", "   ", "nao_existe", "ex_impressao_duplicata_hondarvo", kNaoExportada}) {
        SCOPED_TRACE(nome);
        configura(nome, "METODO_B");
        dialogs->shown.clear();
        noDialogo([](TF_Nota_Entrada_Impressao *d) {
            EXPECT_EQ(ok(d), QString());
            return d->ModalResult();
        });
        imprime();
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->lastText(), kSemImpressao);
        EXPECT_TRUE(chamadasImpressao.empty());
        EXPECT_EQ(F_Nota_Entrada_Impressao, nullptr);
    }
    // Not configured at all.
    configura(nullptr, "METODO_B");
    dialogs->shown.clear();
    noDialogo([](TF_Nota_Entrada_Impressao *d) {
        EXPECT_EQ(ok(d), QString());
        return d->ModalResult();
    });
    imprime();
    EXPECT_EQ(dialogs->lastText(), kSemImpressao);
    EXPECT_TRUE(chamadasImpressao.empty());
}

TEST_F(Impressao, OnlyOkPrintsAndTheDialogGoesAlsoAfterAnError)
{
    notaGravada(602, 5);
    ws->utiliza_nfe = 1;
    ws->tipo_ambiente = 2;
    // Cancel, and the window closed without a button: what was typed goes, the note is as stored.
    noDialogo([this](TF_Nota_Entrada_Impressao *d) {
        f("CODIGO_CLIENTE")->SetValue(31);
        d->B_Cancela->Click();
        return mrNone;
    });
    imprime();
    EXPECT_EQ(nota()->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(f("CODIGO_CLIENTE")->AsInteger(), 30);
    noDialogo([](TF_Nota_Entrada_Impressao *) { return mrCancel; });
    imprime();
    EXPECT_TRUE(nfe.empty());
    EXPECT_TRUE(chamadasImpressao.empty());
    EXPECT_EQ(ws->id_propriedade, 0);
    // The NF-e generation fails: its error goes on, the dialog is released and nothing else prints.
    ws->geraNFe = [](QWidget *, const std::vector<int> &, int, const QString &, double, int) { throw Exception(QStringLiteral("falha do emissor")); };
    noDialogo([](TF_Nota_Entrada_Impressao *d) {
        EXPECT_EQ(ok(d), QString());
        return d->ModalResult();
    });
    EXPECT_THROW(ws->b_imprime_notaClick(nullptr), Exception);
    EXPECT_EQ(F_Nota_Entrada_Impressao, nullptr);
    EXPECT_TRUE(chamadasImpressao.empty());
    EXPECT_EQ(modal->pending(), 0);
}

TEST_F(Impressao, TheDialogShowsItsControlsByBillingMethod)
{
    struct Caso {
        const char *metodo;
        QVariant cliente;
        bool clienteVisivel, propriedadeVisivel;
        QString edit, descricao, situacao;
    };
    const Caso casos[] = {
        // The cooperative property's address; "G" without client or with client 0, "I" with one.
        {"METODO_A", 30, true, true, QStringLiteral("5"), QStringLiteral("Estrada do Açude km 4"), QStringLiteral("I")},
        {"METODO_A", QVariant(), true, true, QStringLiteral("5"), QStringLiteral("Estrada do Açude km 4"), QStringLiteral("G")},
        {"METODO_A", 0, true, true, QStringLiteral("5"), QStringLiteral("Estrada do Açude km 4"), QStringLiteral("G")},
        // The client hidden, the property number shown.
        {"METODO_C", 30, false, true, QStringLiteral("5"), QString(), QString()},
        // The property hidden and cleared.
        {"METODO_B", 30, true, false, QString(), QString(), QString()},
    };
    int chave = 610;
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.metodo) + " " + c.cliente.toString().toStdString());
        configura("teste_imprime_nota_entrada", c.metodo);
        notaGravada(++chave, 1, c.cliente, 5);
        ws->situacao_impressao.clear();
        ws->id_propriedade = 9;
        noDialogo([&](TF_Nota_Entrada_Impressao *d) {
            EXPECT_EQ(d->Caption(), QStringLiteral("Impressão"));
            for (QWidget *w : std::initializer_list<QWidget *>{d->DBEdit1, d->b_Cliente, d->DBText1})
                EXPECT_EQ(w->isVisible(), c.clienteVisivel) << w->objectName().toStdString();
            for (QWidget *w : std::initializer_list<QWidget *>{d->Edit_Propriedade, d->b_propriedade, d->Lb_Propriedade})
                EXPECT_EQ(w->isVisible(), c.propriedadeVisivel) << w->objectName().toStdString();
            EXPECT_EQ(d->Edit_Propriedade->Text(), c.edit);
            if (!c.descricao.isEmpty())
                EXPECT_EQ(d->Lb_Propriedade->Caption(), c.descricao);
            EXPECT_EQ(ws->situacao_impressao, c.situacao);
            EXPECT_EQ(nota()->State(), TDataSetState::dsEdit);
            EXPECT_EQ(ws->id_propriedade, 0);
            EXPECT_EQ(d->Lb_Transportadora->Caption(), QString());
            return mrCancel;
        });
        imprime();
        nota()->Cancel();
    }
    // The carrier's name at the show.
    configura("teste_imprime_nota_entrada", "METODO_B");
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SEQUENCIAL_TRANSPORTADORA = 7 WHERE SEQUENCIAL_NOTA_ENTRADA = 611"));
    abreLista();
    ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 611));
    noDialogo([](TF_Nota_Entrada_Impressao *d) {
        EXPECT_EQ(d->Lb_Transportadora->Caption(), QStringLiteral("Transportes Rota"));
        return mrCancel;
    });
    imprime();
}

TEST_F(Impressao, OkChecksTheClientAndStoresTheNoteInOneCommit)
{
    // An unknown client keeps the dialog open, unless the method is "METODO_C".
    notaGravada(620, 1, 999);
    noDialogo([](TF_Nota_Entrada_Impressao *d) {
        EXPECT_EQ(ok(d), QString());
        EXPECT_EQ(d->ModalResult(), mrNone);
        return mrNone;
    });
    noDialogo([](TF_Nota_Entrada_Impressao *d) {
        d->B_Cancela->Click();
        return mrNone;
    });
    imprime();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Cliente não cadastrado !"));
    EXPECT_TRUE(chamadasImpressao.empty());
    nota()->Cancel();

    // "METODO_C": no client needed; the empty client CNPJ becomes the CNPJ of the client that is
    // the supplier; a blank property stores Null; the carrier chosen is stored, committed.
    configura("teste_imprime_nota_entrada", "METODO_C");
    notaGravada(621, 1, QVariant(), 5);
    ws->utiliza_nfe = 0;
    dialogs->shown.clear();
    noDialogo([this](TF_Nota_Entrada_Impressao *d) {
        EXPECT_EQ(d->Edit_Propriedade->Text(), QStringLiteral("5"));
        d->Edit_Propriedade->SetText(QString());
        f("SEQUENCIAL_TRANSPORTADORA")->SetValue(7);
        EXPECT_EQ(ok(d), QString());
        return d->ModalResult();
    });
    imprime();
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(f("CGC_CLIENTE")->AsString(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(ws->id_propriedade, 0);
    EXPECT_TRUE(hostScalar(QStringLiteral("SELECT ID_PROPRIEDADE_RURAL FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 621")).isNull());
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT SEQUENCIAL_TRANSPORTADORA FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 621")).toInt(), 7);
    EXPECT_FALSE(nota()->database()->InTransaction());
    EXPECT_EQ(nota()->State(), TDataSetState::dsBrowse);
    ASSERT_EQ(chamadasImpressao.size(), 1u);

    // A typed property is kept in the workspace and stored.
    configura("teste_imprime_nota_entrada", "METODO_A");
    notaGravada(622, 1, 32);
    noDialogo([](TF_Nota_Entrada_Impressao *d) {
        d->Edit_Propriedade->SetText(QStringLiteral("5"));
        EXPECT_EQ(ok(d), QString());
        return d->ModalResult();
    });
    imprime();
    EXPECT_EQ(ws->id_propriedade, 5);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT ID_PROPRIEDADE_RURAL FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 622")).toInt(), 5);
    // Client 32 has no CNPJ of its own: the note takes the CNPJ of the supplier's client.
    EXPECT_EQ(f("CGC_CLIENTE")->AsString(), QStringLiteral("11.222.333/0001-81"));

    // A method that does not ask for the property keeps the note's own.
    configura("teste_imprime_nota_entrada", "METODO_B");
    notaGravada(623, 1, 30, 7);
    noDialogo([](TF_Nota_Entrada_Impressao *d) {
        EXPECT_TRUE(d->Edit_Propriedade->isHidden());
        EXPECT_EQ(ok(d), QString());
        return d->ModalResult();
    });
    imprime();
    EXPECT_EQ(ws->id_propriedade, 0);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT ID_PROPRIEDADE_RURAL FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 623")).toInt(), 7);
}

TEST_F(Impressao, AFailedPostCancelsTheCachedUpdatesAndKeepsTheDialogOpen)
{
    notaGravada(630, 1);
    noDialogo([this](TF_Nota_Entrada_Impressao *d) {
        // A negative total: the saving rules refuse it with their warning.
        f("VALOR_TOTAL")->SetValue(-5.0);
        f("SEQUENCIAL_TRANSPORTADORA")->SetValue(7);
        EXPECT_EQ(ok(d), QStringLiteral("Abort"));
        EXPECT_EQ(d->ModalResult(), mrNone);
        EXPECT_TRUE(d->isVisible());
        return mrNone;
    });
    noDialogo([](TF_Nota_Entrada_Impressao *d) {
        d->B_Cancela->Click();
        return mrNone;
    });
    imprime();
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("O valor total não pode ser negativo!")));
    EXPECT_EQ(f("VALOR_TOTAL")->AsFloat(), 1500.5);
    EXPECT_TRUE(f("SEQUENCIAL_TRANSPORTADORA")->IsNull());
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT VALOR_TOTAL FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 630")).toDouble(), 1500.5);
    EXPECT_FALSE(nota()->database()->InTransaction());
    EXPECT_TRUE(chamadasImpressao.empty());
}

// The search chosen in "Pesquisa": its rows, then the row of a code chosen with OK.
struct Pesquisa {
    QStringList codigos;  // the "Código" column of the rows offered
};

TEST_F(Impressao, TheSearchesFillTheirFieldsAndRunTheirExits)
{
    host(QStringLiteral("INSERT INTO NOVRA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ENDERECO, ID_ENTIDADE) VALUES (6, 'Linha Seis', 101)"));
    auto escolhe = [this](Pesquisa &p, const char *coluna, QVariant codigo) {
        modal->expect([&p, coluna, codigo](TForm *f) {
            auto *s = qobject_cast<TF_PesquisaGlobal2 *>(f);
            EXPECT_NE(s, nullptr) << ClassName(f).toStdString();
            if (!s)
                return mrCancel;
            for (s->Query->First(); !s->Query->Eof(); s->Query->Next())
                p.codigos << s->Query->FieldByName(QString::fromUtf8(coluna))->AsString();
            EXPECT_TRUE(s->Query->Locate(QString::fromUtf8(coluna), codigo));
            return mrOk;
        });
    };
    struct Caso {
        const char *metodo;
        QVariant cliente;
        QStringList propriedades;  // offered by the property search
        QString descricao;         // of property 5 once chosen
    };
    const Caso casos[] = {
        // The cooperative's properties of the client's entity, or all of them without a client.
        {"METODO_A", 30, {QStringLiteral("5")}, QStringLiteral("Estrada do Açude km 4")},
        {"METODO_A", QVariant(), {QStringLiteral("5"), QStringLiteral("6")}, QStringLiteral("Estrada do Açude km 4")},
        // The cattle properties, whoever the client.
        {"METODO_B", 30, {QStringLiteral("5"), QStringLiteral("7")}, QStringLiteral("Fazenda Boa Vista")},
    };
    int chave = 650;
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.metodo) + " " + c.cliente.toString().toStdString());
        configura("teste_imprime_nota_entrada", c.metodo);
        notaGravada(++chave, 1, c.cliente);
        noDialogo([&](TF_Nota_Entrada_Impressao *d) {
            // The property: offered by method, the chosen code in the edit, its description shown;
            // outside "METODO_A" the note takes the number.
            d->b_propriedade->setVisible(true);
            Pesquisa propriedades;
            escolhe(propriedades, "Código", 5);
            d->b_propriedade->Click();
            propriedades.codigos.sort();
            EXPECT_EQ(propriedades.codigos, c.propriedades);
            EXPECT_EQ(d->Edit_Propriedade->Text(), QStringLiteral("5"));
            EXPECT_EQ(d->Lb_Propriedade->Caption(), c.descricao);
            if (QLatin1String(c.metodo) != QLatin1String("METODO_A"))
                EXPECT_EQ(f("ID_PROPRIEDADE_RURAL")->AsInteger(), 5);
            // The client: its code and its name.
            Pesquisa clientes;
            escolhe(clientes, "Código", 31);
            d->b_Cliente->Click();
            EXPECT_EQ(f("CODIGO_CLIENTE")->AsInteger(), 31);
            EXPECT_EQ(f("RAZAO_SOCIAL_CLIENTE")->AsString(), QStringLiteral("Fornecedor Sul Cliente"));
            // The carrier: its code and the name in the label.
            Pesquisa transportadoras;
            escolhe(transportadoras, "Código", 7);
            d->b_transportadora->Click();
            EXPECT_EQ(f("SEQUENCIAL_TRANSPORTADORA")->AsInteger(), 7);
            EXPECT_EQ(d->Lb_Transportadora->Caption(), QStringLiteral("Transportes Rota"));
            return mrCancel;
        });
        imprime();
        EXPECT_EQ(modal->pending(), 0);
    }
}

TEST_F(Impressao, WithoutACurrentNoteNoOperationOpensAWindow)
{
    host(QStringLiteral("DELETE FROM NOVRA_MAT.NOTA_ENTRADA"));
    abreLista();
    ASSERT_TRUE(nota()->IsEmpty());
    for (void (TF_Nota_Entrada_Novo::*operacao)(QObject *) :
         {&TF_Nota_Entrada_Novo::b_imprime_notaClick, &TF_Nota_Entrada_Novo::b_reciboClick, &TF_Nota_Entrada_Novo::BtnImprime1Click}) {
        dialogs->shown.clear();
        (ws.get()->*operacao)(nullptr);
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nenhuma nota de entrada selecionada."));
    }
    EXPECT_TRUE(modal->shown.isEmpty());
}

TEST_F(Impressao, F3RunsTheSearchOfAnEditOnlyWhileItsButtonIsEnabled)
{
    notaGravada(640, 1);
    noDialogo([](TF_Nota_Entrada_Impressao *d) {
        struct Caso {
            TSpeedButton *botao;
            std::function<void(int &)> tecla;
        };
        const Caso casos[] = {
            {d->b_Cliente, [d](int &k) { d->DBEdit1KeyDown(k, Qt::NoModifier); }},
            {d->b_propriedade, [d](int &k) { d->Edit_PropriedadeKeyDown(k, Qt::NoModifier); }},
            {d->b_transportadora, [d](int &k) { d->DBEdit2KeyDown(k, Qt::NoModifier); }},
        };
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.botao->objectName().toStdString());
            int cliques = 0;
            c.botao->OnClick = [&cliques](QObject *) { ++cliques; };
            for (bool habilitado : {false, true}) {
                c.botao->setEnabled(habilitado);
                int tecla = VK_F3;
                c.tecla(tecla);
                EXPECT_EQ(cliques, habilitado ? 1 : 0);
            }
            int outra = VK_RETURN;
            c.tecla(outra);
            EXPECT_EQ(cliques, 1);
        }
        return mrCancel;
    });
    imprime();
}


// The receipt and the single-note report on one note of three items, two of them materials of
// other notes too, delivered by three purchase orders of both approval kinds.
class RelatoriosNota : public Impressao {
protected:
    void SetUp() override
    {
        Impressao::SetUp();
        m_impressora = TCustomReport::PrinterDevice();
        TCustomReport::PrinterDevice() = [this](TCustomReport *r, const QString &impressora) {
            r->PrintDateTime = kEmissao;
            r->Prepare();
            impressos.push_back({impressora, r->Copies, r->PageCount(), r->PageCount() > 0 ? prn::pageText(r->Document().pages[0]) : QString(),
                                 r->Page.Orientation});
        };
        notaGravada(700, 1);
        for (const char *sql : {
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO) VALUES (1, 101, 'Parafuso sextavado')",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO) VALUES (2, 7, 'Arruela lisa')",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO) VALUES (3, 2345, 'Luva de raspa')",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (3, 1, 'Central')",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (12, 1, 'Manutenção')",
                 // The note's items, keyed in another order than their names'.
                 "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE, "
                 "QUANTIDADE_UND, UNIDADE_ENTRADA, QUANTIDADE_CONFERIDA, VALOR_TOTAL) VALUES (7001, 700, 101, 3, 100, 100, 'PC', 98, 250)",
                 "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE, "
                 "QUANTIDADE_UND, UNIDADE_ENTRADA, QUANTIDADE_CONFERIDA, VALOR_TOTAL) VALUES (7002, 700, 7, 12, 1500.5, 1500.5, 'UNIDAD', 1500.5, 1234.56)",
                 "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE, "
                 "QUANTIDADE_UND, UNIDADE_ENTRADA, QUANTIDADE_CONFERIDA, VALOR_TOTAL) VALUES (7003, 700, 2345, 3, 2, 2, 'PAR', NULL, 60)",
             })
            host(QString::fromUtf8(sql));
        // Material 101 also came in an earlier note; material 7 in a cancelled one, left out of its cost.
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SITUACAO, DATA_ENTRADA) "
                            "VALUES (701, 1, 10, 701, 'F', TO_DATE('01/12/2026', 'DD/MM/YYYY'))"));
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SITUACAO, DATA_ENTRADA) "
                            "VALUES (702, 1, 10, 702, 'C', TO_DATE('01/12/2026', 'DD/MM/YYYY'))"));
        host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE, VALOR_TOTAL) "
                            "VALUES (7011, 701, 101, 3, 50, 150)"));
        host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE, VALOR_TOTAL) "
                            "VALUES (7021, 702, 7, 3, 1000, 99999)"));
        // The server's users; FANTASMA is named by a level but logs in nowhere.
        for (const char *u : {"ANDRE", "BRUNO", "CARLA", "ZELIA", "OSCAR", "DIRETOR"})
            usuarios[QString::fromLatin1(u)] = database.makeUser(QString::fromLatin1(u), QStringLiteral("S3nha-Alcada"));
        usuarios[QStringLiteral("FANTASMA")] = QStringLiteral("FANTASMA");
        receptor = database.makeUser(QStringLiteral("RECEPTOR"), QStringLiteral("R3cept-or"));
        // 15/2026 at special level 3, 230/2025 at normal level 1, 3/2026 at normal level 2.
        struct Ordem {
            int ano, numero;
            const char *tipo;
            int alcada;
        };
        for (const Ordem &o : {Ordem{2026, 15, "E", 3}, Ordem{2025, 230, "N", 1}, Ordem{2026, 3, "N", 2}}) {
            host(QStringLiteral("INSERT INTO NOVRA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, TIPO_ALCADA, SEQUENCIAL_ALCADA) "
                                "VALUES (:A, :N, 1, :T, :L)"),
                 {{"A", o.ano}, {"N", o.numero}, {"T", QString::fromLatin1(o.tipo)}, {"L", o.alcada}});
            host(QStringLiteral("INSERT INTO NOVRA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (700, :A, :N)"),
                 {{"A", o.ano}, {"N", o.numero}});
        }
        struct Alcada {
            const char *tabela;
            int nivel;
            const char *usuario;
        };
        for (const Alcada &a : {Alcada{"USUARIO_ALCADA_ESPECIAL", 3, "ZELIA"}, Alcada{"USUARIO_ALCADA_ESPECIAL", 3, "BRUNO"},
                                Alcada{"USUARIO_ALCADA", 3, "OSCAR"}, Alcada{"USUARIO_ALCADA", 1, "CARLA"}, Alcada{"USUARIO_ALCADA", 1, "ANDRE"},
                                Alcada{"USUARIO_ALCADA_ESPECIAL", 1, "DIRETOR"}, Alcada{"USUARIO_ALCADA", 2, "CARLA"},
                                Alcada{"USUARIO_ALCADA", 2, "FANTASMA"}})
            host(QStringLiteral("INSERT INTO NOVRA_MAT.%1 (SEQUENCIAL_ALCADA, USERNAME) VALUES (:L, :U)").arg(QString::fromLatin1(a.tabela)),
                 {{"L", a.nivel}, {"U", usuarios.value(QString::fromLatin1(a.usuario))}});
        // Who keyed the orders' items: one of them twice, one item without a user.
        int item = 0;
        for (const char *u : std::initializer_list<const char *>{"MARCOS", "LUCIA", "MARCOS", nullptr})
            host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, USUARIO) "
                                "VALUES (:I, 2026, :N, 101, :U)"),
                 {{"I", ++item}, {"N", item % 2 ? 15 : 3}, {"U", u ? QVariant(QString::fromLatin1(u)) : QVariant()}});
        abreLista();
        ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 700));
    }
    void TearDown() override
    {
        TCustomReport::PrinterDevice() = m_impressora;
        Impressao::TearDown();
    }
    // The second login: the user typed with his password, "OK" pressed.
    void entra(const QString &usuario, const QString &senha)
    {
        modal->expect([usuario, senha](TForm *form) {
            auto *login = qobject_cast<TF_Login_Confirmacao *>(form);
            EXPECT_NE(login, nullptr) << ClassName(form).toStdString();
            if (!login)
                return mrCancel;
            EXPECT_FALSE(login->Usuario->isEnabled());
            login->Usuario->SetText(usuario);
            login->Senha->SetText(senha);
            login->B_OK->Click();
            return login->isVisible() ? mrCancel : mrNone;
        });
    }
    void impressora(TModalResult resultado, int copias = 1)
    {
        modal->expect([resultado, copias](TForm *form) {
            auto *d = qobject_cast<TPrintSetupForm *>(form);
            EXPECT_NE(d, nullptr) << ClassName(form).toStdString();
            if (!d)
                return mrCancel;
            d->SE_Copias->setValue(copias);
            return resultado;
        });
    }
    // The page with the test's user names in place of the server's.
    QString semPrefixo(QString texto) const
    {
        for (auto it = usuarios.begin(); it != usuarios.end(); ++it)
            texto.replace(it.value(), it.key());
        return texto.replace(receptor, QStringLiteral("RECEPTOR"));
    }

    struct Impresso {
        QString impressora;
        int copias, paginas;
        QString texto;
        TPrintOrientation orientacao;
    };
    std::vector<Impresso> impressos;
    QMap<QString, QString> usuarios;
    QString receptor;
    static inline const QDateTime kEmissao{QDate(2026, 12, 28), QTime(9, 30, 15)};

private:
    std::function<void(TCustomReport *, const QString &)> m_impressora;
};

TEST_F(RelatoriosNota, TheReceiptPrintsAfterTheSecondLoginWithThePrinterDialogsCopies)
{
    // A wrong password, a cancelled login, a cancelled printer dialog: nothing prints.
    entra(receptor, QStringLiteral("errada"));
    ws->b_reciboClick(nullptr);
    modal->expect([](TForm *form) {
        qobject_cast<TF_Login_Confirmacao *>(form)->B_Cancela->Click();
        return mrNone;
    });
    ws->b_reciboClick(nullptr);
    entra(receptor, QStringLiteral("R3cept-or"));
    impressora(mrCancel);
    ws->b_reciboClick(nullptr);
    EXPECT_TRUE(impressos.empty());
    EXPECT_EQ(F_Login_Confirmacao, nullptr);

    entra(receptor, QStringLiteral("R3cept-or"));
    impressora(mrOk, 3);
    ws->b_reciboClick(nullptr);
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(F_Login_Confirmacao, nullptr);
    ASSERT_EQ(impressos.size(), 1u);
    EXPECT_EQ(impressos[0].copias, 3);
    EXPECT_EQ(impressos[0].paginas, 1);
    EXPECT_EQ(impressos[0].orientacao, TPrintOrientation::poLandscape);
    // Checked line by line against the receipt's layout:
    //   title "Recibo Materiais" (the page header's logo prints no text);
    //   "Nota:" NOTA_ENTRADA 700, "Fornecedor:" 10 "-" RAZAO_SOCIAL of supplier 10, "Dt. Entrada:" 20/12/2026;
    //   "O.C.:" number "/" year "; " by year and number: 230/2025, 3/2026, 15/2026;
    //   "Autorizante Compra:" the special level 3's users of 15/2026 (BRUNO, ZELIA; not its normal
    //     user OSCAR), the normal level 1's of 230/2025 (ANDRE, CARLA; not its special DIRETOR), the
    //     normal level 2's of 3/2026 (CARLA again; FANTASMA is no server user), each once, by name;
    //   "Executor Compra:" the orders' item users once each, ordered: LUCIA, MARCOS;
    //   "Receptor Compra:" the user who logged in;
    //   "Itens", the column titles, one line per item by material name: code, name, unit, quantity
    //     and counted quantity "###,###,##0.00" (none counted: blank);
    //   the page footer: the firm's line, the print moment, the page number.
    confereGolden(QStringLiteral("recibo_materiais_nota_entrada"), semPrefixo(impressos[0].texto));
}

TEST_F(RelatoriosNota, AReceiptWithoutDeliveredOrdersPrintsItsOrderAndApproverLinesEmpty)
{
    host(QStringLiteral("DELETE FROM NOVRA_MAT.ORDEM_COMPRA_ENTREGUE"));
    entra(receptor, QStringLiteral("R3cept-or"));
    impressora(mrOk);
    ws->b_reciboClick(nullptr);
    ASSERT_EQ(impressos.size(), 1u);
    const QStringList linhas = semPrefixo(impressos[0].texto).split(QLatin1Char('\n'));
    for (const char *l : {"O.C.:", "Autorizante Compra:", "Executor Compra:"})
        EXPECT_TRUE(linhas.contains(QString::fromUtf8(l))) << l;
    EXPECT_TRUE(linhas.contains(QStringLiteral("Receptor Compra: RECEPTOR")));
}

// The single-note dialog of the next show: acao acts on it; Esc-like "&Sair" closes it after.
class NotaUnica : public RelatoriosNota {
protected:
    void noDialogoUnica(std::function<void(TF_Rel_Nota_Entrada_Unica *)> acao)
    {
        modal->expect([acao](TForm *f) {
            auto *d = qobject_cast<TF_Rel_Nota_Entrada_Unica *>(f);
            EXPECT_NE(d, nullptr) << ClassName(f).toStdString();
            if (d) {
                acao(d);
                d->B_Sair->Click();
            }
            return mrCancel;
        });
    }
};

TEST_F(NotaUnica, TheDestinationMustBeGivenAndExistBeforeTheReportRuns)
{
    noDialogoUnica([this](TF_Rel_Nota_Entrada_Unica *d) {
        EXPECT_EQ(d->Caption(), QStringLiteral("Nota de Entrada"));
        EXPECT_EQ(d->NotaEntradaID->Text(), QStringLiteral("700"));
        EXPECT_EQ(d->EmpresaOrigemID->Text(), QStringLiteral("1"));
        EXPECT_EQ(d->EmpresaOrigemRazaoSocial->Text(), QStringLiteral("Frigorífico Um"));
        struct Caso {
            const char *digitado;
            QString mensagem;
        };
        for (const Caso &c : {Caso{"", QStringLiteral("A empresa destino deve ser informada!")},
                              Caso{"  ", QStringLiteral("A empresa destino deve ser informada!")},
                              Caso{"9", QStringLiteral("A empresa 9 não existe.")}}) {
            SCOPED_TRACE(c.digitado);
            dialogs->shown.clear();
            d->EmpresaDestinoID->SetText(QString::fromLatin1(c.digitado));
            d->SetActiveControl(d->B_Visualiza);
            d->B_Visualiza->Click();
            d->B_Imprime->Click();
            ASSERT_EQ(dialogs->shown.size(), 2u);
            EXPECT_EQ(dialogs->shown[0].text, c.mensagem);
            EXPECT_EQ(dialogs->shown[1].text, c.mensagem);
            EXPECT_EQ(d->ActiveControl(), d->EmpresaDestinoID);
        }
        // A code that is no number fails its conversion with its error.
        d->EmpresaDestinoID->SetText(QStringLiteral("2a"));
        EXPECT_THROW(d->EmpresaDestinoIDExit(), Exception);
        // A company found shows its name.
        d->EmpresaDestinoID->SetText(QStringLiteral("2"));
        d->EmpresaDestinoIDExit();
        EXPECT_TRUE(d->EmpresaDestinoOK);
        EXPECT_EQ(d->EmpresaDestinoRazaoSocial->Text(), QStringLiteral("Frigorífico Uruguai"));
        d->EmpresaDestinoID->SetText(QStringLiteral("9"));
        d->EmpresaDestinoIDExit();
        EXPECT_FALSE(d->EmpresaDestinoOK);
        EXPECT_EQ(d->EmpresaDestinoRazaoSocial->Text(), QString());
    });
    ws->BtnImprime1Click(nullptr);
    EXPECT_EQ(F_Rel_Nota_Entrada_Unica, nullptr);
    EXPECT_TRUE(impressos.empty());
    EXPECT_EQ(modal->pending(), 0);
}

TEST_F(NotaUnica, VisualizaPreviewsThePageAndImprimePrintsItAfterThePrinterDialog)
{
    QString previsto;
    noDialogoUnica([this, &previsto](TF_Rel_Nota_Entrada_Unica *d) {
        d->EmpresaDestinoID->SetText(QStringLiteral("2"));
        modal->expect([&previsto](TForm *f) {
            auto *p = qobject_cast<TF_Preview *>(f);
            EXPECT_NE(p, nullptr) << ClassName(f).toStdString();
            if (!p || !p->ppViewer1->Report())
                return mrCancel;
            TCustomReport *r = p->ppViewer1->Report();
            r->PrintDateTime = kEmissao;
            r->Prepare();
            EXPECT_EQ(r->PageCount(), 1);
            previsto = prn::pageText(r->Document().pages[0]);
            p->B_Sair->Click();
            return mrNone;
        });
        d->B_Visualiza->Click();
        EXPECT_TRUE(impressos.empty());
        // "&Imprime": the printer dialog first; cancelled prints nothing.
        impressora(mrCancel);
        d->B_Imprime->Click();
        EXPECT_TRUE(impressos.empty());
        impressora(mrOk, 2);
        d->B_Imprime->Click();
    });
    ws->BtnImprime1Click(nullptr);
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(F_Preview, nullptr);
    // Checked line by line against the report's layout:
    //   title "Nota de Entrada" (its logo hidden);
    //   "Número" NOTA_ENTRADA 700; "Empresa Origem" CODIGO_EMPRESA 1, "Empresa Destino" the typed 2;
    //   "Entrada" 20/12/2026 and "Emissão" 18/12/2026 as text; "Total dos Itens" TOTAL_PRODUTOS
    //   1234.56 and "Total da Nota" VALOR_TOTAL 1500.5 as "###,##0.00";
    //   "M A T E R I A I S", the column titles, the items by SEQUENCIAL_ITEM_ENTRADA (7001, 7002,
    //   7003): material "00000", name, warehouse "000", quantity "###,##0.00", unit "AAAAA" (five
    //   characters: "UNIDAD" is cut), total "###,##0.00" and the average cost "###,##0.00": material
    //   101 (250 + 150) / (100 + 50) = 2.67, material 7 1234.56 / 1500.5 = 0.82 (the cancelled
    //   note's left out), material 2345 60 / 2 = 30.00;
    //   the page footer: the firm's line, the print moment, the page number.
    confereGolden(QStringLiteral("nota_entrada_unica"), previsto);
    ASSERT_EQ(impressos.size(), 1u);
    EXPECT_EQ(impressos[0].copias, 2);
    EXPECT_EQ(impressos[0].texto, previsto);
}

TEST_F(NotaUnica, EnterMovesThroughTheControls)
{
    noDialogoUnica([](TF_Rel_Nota_Entrada_Unica *d) {
        d->SetActiveControl(d->NotaEntradaID);
        QChar enter(13);
        d->FormKeyPress(enter);
        EXPECT_EQ(enter, QChar(0));
        EXPECT_NE(d->ActiveControl(), d->NotaEntradaID);
        QWidget *depois = d->ActiveControl();
        QChar outro(13);
        d->FormKeyPress(outro);
        EXPECT_NE(d->ActiveControl(), depois);
    });
    ws->BtnImprime1Click(nullptr);
}
}  // namespace
