// The "Transporte" tab of an incoming invoice: a transport document locked to what its category
// imposes, the freight modalities by the NF-e layout, the plate by the transport modality, the
// carrier, modality and municipality exits, and the freight letter the invoice comes from. The
// same cases run on the embedded server and on PostgreSQL.
#include "NotaEntradaFixture.h"
#include "ScriptedModal.h"
#include "framework/U_PesquisaGlobal.h"

namespace {

class Transporte : public NotaEntradaFixture {
public:
    void SetUp() override
    {
        NotaEntradaFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_MAT.MODALIDADE_TRANSPORTE (ID_MODALIDADE_TRANSPORTE, CODIGO_MODALIDADE_TRANSPORTE, DESCRICAO_MODALIDADE_TRANSP, UTILIZA_PLACA) "
                 "VALUES (5, '01', 'Rodoviário', 1)",
                 "INSERT INTO NOVRA_MAT.MODALIDADE_TRANSPORTE (ID_MODALIDADE_TRANSPORTE, CODIGO_MODALIDADE_TRANSPORTE, DESCRICAO_MODALIDADE_TRANSP, UTILIZA_PLACA) "
                 "VALUES (6, '02', 'Aéreo', 0)",
                 // Freight "F" and road transport; freight only; both on a category that shows the tab for any model.
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, UTILIZA_PERMISSAO_USUARIO, TIPO_FRETE, "
                 "ID_MODALIDADE_TRANSPORTE) VALUES (20, 'Frete rodoviário', 1, 0, 'F', 5)",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, UTILIZA_PERMISSAO_USUARIO, TIPO_FRETE) "
                 "VALUES (21, 'Frete FOB', 1, 0, 'F')",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, UTILIZA_PERMISSAO_USUARIO, TIPO_FRETE, "
                 "ID_MODALIDADE_TRANSPORTE, IMPORTACAO) VALUES (22, 'Importação com frete', 1, 0, 'F', 5, 1)",
                 "UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET UTILIZA_PERMISSAO_USUARIO = 0 WHERE UTILIZA_PERMISSAO_USUARIO IS NULL",
                 "INSERT INTO NOVRA_FIS.MODALIDADE_FRETE_NFE VALUES (5, 'Transporte Próprio por conta de Terceiros')",
                 "UPDATE NOVRA_VEN.TRANSPORTADORA SET PLACA_VEICULO = 'ABC1D23', UF_PLACA = 'MT' WHERE SEQUENCIAL_TRANSPORTADORA = 7",
                 "INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (8, 'Transportes Parados', 101)",
                 "INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, PLACA_VEICULO) VALUES (9, 'Frete Avulso', 'XYZ9A87')",
                 "INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (3550308, 'São Paulo', 'SP')",
                 // An open freight invoice, freight "C", no modality.
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, "
                 "SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, ID_MODELO_DOCUMENTO_EFD, TIPO_FRETE) "
                 "VALUES (900, 1, 10, 1, 9000, '1', 'CTE', 'M', 'A', TRUNC(SYSDATE), 100, 100, 3, 'C')",
             })
            host(QString::fromUtf8(sql));
        abreLista();
    }
    void abreNota(int chave)
    {
        abreLista();
        ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave));
        nota()->Edit();
    }
    void escolhe(int categoria)
    {
        f("SEQUENCIAL_CATEGORIA_ENTRADA")->SetValue(categoria);
        detalhe->DBEdit28Exit(detalhe->DBEdit28);
    }
    // Runs an exit; "Abort" when it stopped after its box.
    template <typename F>
    QString sai(F &&exit)
    {
        try {
            exit();
            return QString();
        } catch (const EAbort &) {
            return QStringLiteral("Abort");
        }
    }
    QStringList modalidadesFrete()
    {
        TQuery *q = detalhe->Q_ModalidadeFrete;
        q->Close();
        q->Open();
        QStringList codigos;
        for (q->First(); !q->Eof(); q->Next())
            codigos << q->FieldByName(QStringLiteral("CODIGO"))->AsString();
        return codigos;
    }
};

TEST_F(Transporte, ATransportDocumentTakesWhatItsCategoryImposesAndOthersStayEditable)
{
    const struct {
        int modelo, categoria;
        const char *frete, *modalidade;
        bool painel, painelModalidade;
    } casos[] = {
        // Model 55: the category shows the tab but imposes nothing.
        {1, 22, "C", "", true, true},
        // Model 57, freight and modality: both set, the tab editable but for the two imposed
        // modalities (the transport modality follows the locked freight modality).
        {3, 20, "F", "01", true, false},
        // Model 57, freight only: the tab locked, its modality sub-panel enabled.
        {3, 21, "F", "", false, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.categoria);
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET ID_MODELO_DOCUMENTO_EFD = :M, SEQUENCIAL_CATEGORIA_ENTRADA = 1, TIPO_FRETE = 'C', "
                            "ID_MODALIDADE_TRANSPORTE = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 900"),
             {{"M", c.modelo}});
        abreNota(900);
        detalhe->FormShow();
        escolhe(c.categoria);
        EXPECT_TRUE(detalhe->tbsTransporte->TabVisible());
        EXPECT_EQ(f("TIPO_FRETE")->AsString(), QString::fromLatin1(c.frete));
        EXPECT_EQ(f("CODIGO_MODALIDADE_TRANSPORTE")->AsString(), QString::fromLatin1(c.modalidade));
        EXPECT_EQ(detalhe->pnTransporte->isEnabled(), c.painel);
        // The sub-panel's own state, whatever its panel's.
        EXPECT_EQ(detalhe->pnModalidadeTransporte->isEnabledTo(detalhe->pnTransporte), c.painelModalidade);
        EXPECT_EQ(detalhe->DBEdit13->isEnabled(), c.painel);
        if (*c.modalidade) {
            EXPECT_EQ(f("ID_MODALIDADE_TRANSPORTE")->AsInteger(), 5);
            EXPECT_EQ(f("DESCRICAO_MODALIDADE_TRANSP")->AsString(), QStringLiteral("Rodoviário"));
        }
        nota()->Cancel();
    }
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST_F(Transporte, TheSameCategoryAndModelKeepTheInvoicesOwnFreight)
{
    // Stored under the category that imposes "F" and road transport, with its own "C" and none.
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = 20 WHERE SEQUENCIAL_NOTA_ENTRADA = 900"));
    abreNota(900);
    detalhe->FormShow();
    EXPECT_EQ(f("TIPO_FRETE")->AsString(), QStringLiteral("C"));
    escolhe(20);
    detalhe->DBEdtModeloDocumentoExit(detalhe->DBEdtModeloDocumento);
    EXPECT_EQ(f("TIPO_FRETE")->AsString(), QStringLiteral("C"));
    EXPECT_TRUE(f("ID_MODALIDADE_TRANSPORTE")->IsNull());
    // A real change of category brings its defaults.
    escolhe(21);
    EXPECT_EQ(f("TIPO_FRETE")->AsString(), QStringLiteral("F"));
    nota()->Cancel();
}

TEST_F(Transporte, TheFreightModalitiesFollowTheCompanysLayoutVersion)
{
    const QStringList ate310{"C", "F", "2", "3", "4", "9"};
    const struct {
        QVariant versao;
        QStringList codigos;
    } casos[] = {{QStringLiteral("3.10"), ate310}, {QVariant(), ate310}, {QStringLiteral("4.00"), {"C", "F", "2", "3", "4", "5", "9"}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.versao.toString().toStdString());
        host(QStringLiteral("UPDATE NOVRA_VEN.PARAMETROS SET VERSAO_XML_NFE = :V WHERE CODIGO_EMPRESA = 1"), {{"V", c.versao}});
        TQuery *p = detalhe->Q_Parametros;
        p->Close();
        p->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(1);
        p->Open();
        EXPECT_EQ(modalidadesFrete(), c.codigos);
    }
}

TEST_F(Transporte, TheModalityCopiesItsPlateRuleAndAnEmptyOneKeepsThePlateAsItIs)
{
    abreNota(900);
    detalhe->FormShow();
    f("CODIGO_MODALIDADE_TRANSPORTE")->SetAsString(QStringLiteral("02"));
    EXPECT_EQ(sai([&] { detalhe->DBEdit17Exit(detalhe->DBEdit17); }), QString());
    EXPECT_EQ(f("ID_MODALIDADE_TRANSPORTE")->AsInteger(), 6);
    EXPECT_EQ(f("UTILIZA_PLACA")->AsInteger(), 0);
    EXPECT_FALSE(detalhe->pnPlaca->isVisibleTo(detalhe));
    // Cleared: no modality, no plate rule, and the plate stays hidden.
    f("CODIGO_MODALIDADE_TRANSPORTE")->Clear();
    detalhe->DBEdit17Exit(detalhe->DBEdit17);
    EXPECT_TRUE(f("ID_MODALIDADE_TRANSPORTE")->IsNull());
    EXPECT_EQ(f("DESCRICAO_MODALIDADE_TRANSP")->AsString(), QString());
    EXPECT_FALSE(detalhe->pnPlaca->isVisibleTo(detalhe));
    f("CODIGO_MODALIDADE_TRANSPORTE")->SetAsString(QStringLiteral("01"));
    detalhe->DBEdit17Exit(detalhe->DBEdit17);
    EXPECT_TRUE(detalhe->pnPlaca->isVisibleTo(detalhe));
    EXPECT_TRUE(dialogs->shown.empty());
    // An unknown code: warned, the modality left as it was.
    f("CODIGO_MODALIDADE_TRANSPORTE")->SetAsString(QStringLiteral("99"));
    EXPECT_EQ(sai([&] { detalhe->DBEdit17Exit(detalhe->DBEdit17); }), QStringLiteral("Abort"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Modalidade de Transporte não encontrada!"));
    EXPECT_EQ(f("ID_MODALIDADE_TRANSPORTE")->AsInteger(), 5);
    nota()->Cancel();
}

TEST_F(Transporte, TheCarrierExitFillsItsNameAndPlateAndRefusesUnknownAndInactiveCarriers)
{
    const struct {
        QVariant codigo;
        const char *nome, *placa, *mensagem;
    } casos[] = {
        {7, "Transportes Rota", "ABC1D23", nullptr},
        // No entity to check: accepted.
        {9, "Frete Avulso", "XYZ9A87", nullptr},
        // Code 0: the name cleared, the entity not checked, the plate left.
        {0, "", "XYZ9A87", nullptr},
        {55, "", "XYZ9A87", "Tranportadora não encontrada ou não cadastrada!"},
        {8, "Transportes Parados", "", "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
    };
    abreNota(900);
    detalhe->FormShow();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo.toInt());
        dialogs->shown.clear();
        f("SEQUENCIAL_TRANSPORTADORA")->SetValue(c.codigo);
        EXPECT_EQ(sai([&] { detalhe->DBEdit13Exit(detalhe->DBEdit13); }), c.mensagem ? QStringLiteral("Abort") : QString());
        EXPECT_EQ(f("RAZAO_SOCIAL")->AsString(), QString::fromUtf8(c.nome));
        EXPECT_EQ(f("PLACA_VEICULO")->AsString(), QString::fromLatin1(c.placa));
        if (c.mensagem) {
            ASSERT_EQ(dialogs->shown.size(), 1u);
            EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
        } else {
            EXPECT_TRUE(dialogs->shown.empty());
        }
    }
    nota()->Cancel();
}

TEST_F(Transporte, TheMunicipalitiesTakeTheCitysNameAndAnUnknownCodeNone)
{
    abreNota(900);
    detalhe->FormShow();
    f("ORIGEM_FRETE")->SetValue(3550308);
    detalhe->DBEdit19Exit(detalhe->DBEdit19);
    f("DESTINO_FRETE")->SetValue(999);
    detalhe->DBEdit22Exit(detalhe->DBEdit22);
    EXPECT_EQ(f("CID_ORIG_DESC")->AsString(), QStringLiteral("São Paulo"));
    EXPECT_TRUE(f("CID_DEST_DESC")->IsNull());
    EXPECT_TRUE(dialogs->shown.empty());
    // Stored and read again with the note.
    detalhe->Grava();
    abreNota(900);
    EXPECT_EQ(f("CID_ORIG_DESC")->AsString(), QStringLiteral("São Paulo"));
    EXPECT_EQ(f("ORIGEM_FRETE")->AsInteger(), 3550308);
    nota()->Cancel();
}

TEST_F(Transporte, TheFreightLetterGroupShowsTheLetterAndItsCte)
{
    host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_CTE, SERIE, VALOR_TOTAL) VALUES (40, 1, 321, '2', 1500.5)"));
    host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE, VALOR_SUBCONTRATACAO) VALUES (60, 40, 1200)"));
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CARTA_FRETE = 60 WHERE SEQUENCIAL_NOTA_ENTRADA = 900"));
    abreNota(900);
    detalhe->FormShow();
    EXPECT_TRUE(detalhe->GrCartaFrete->isVisibleTo(detalhe));
    TQuery *q = detalhe->Q_CartaFrete;
    EXPECT_EQ(q->FieldByName(QStringLiteral("CHAVE_CTE"))->AsInteger(), 40);
    EXPECT_EQ(q->FieldByName(QStringLiteral("NUMERO_CTE"))->AsInteger(), 321);
    EXPECT_DOUBLE_EQ(q->FieldByName(QStringLiteral("VALOR_CTE"))->AsFloat(), 1500.5);
    EXPECT_EQ(q->FieldByName(QStringLiteral("CHAVE_CARTA_FRETE"))->AsInteger(), 60);
    EXPECT_EQ(q->FieldByName(QStringLiteral("NUMERO_CARTA_FRETE"))->AsInteger(), 2321);  // series "2" then number 321
    EXPECT_DOUBLE_EQ(q->FieldByName(QStringLiteral("VALOR_CARTA_FRETE"))->AsFloat(), 1200);
    EXPECT_EQ(q->FieldByName(QStringLiteral("EMPRESA_CTE"))->AsString(), QStringLiteral("1 - Frigorífico Um"));
    // The group's texts show the letter, not the note.
    auto *numero = detalhe->GrCartaFrete->findChild<TDBText *>(QStringLiteral("DBTextCarta_NUMERO_CTE"));
    ASSERT_TRUE(numero);
    EXPECT_EQ(numero->text(), QStringLiteral("321"));
    nota()->Cancel();
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CARTA_FRETE = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 900"));
    abreNota(900);
    detalhe->FormShow();
    EXPECT_FALSE(detalhe->GrCartaFrete->isVisibleTo(detalhe));
    nota()->Cancel();
}

// The edits as the clerk leaves them: focus arriving, the text typed, focus leaving.
TEST_F(Transporte, EachExitActsOnlyWhenItsTextChangedAndARefusedValueIsCheckedAgain)
{
    abreNota(900);
    detalhe->FormShow();
    const struct {
        TDBEdit *edit;
        const char *digitado, *descricao, *esperado;
    } casos[] = {
        {detalhe->DBEdit13, "7", "RAZAO_SOCIAL", "Transportes Rota"},
        {detalhe->DBEdit17, "02", "DESCRICAO_MODALIDADE_TRANSP", "Aéreo"},
        {detalhe->DBEdit19, "3550308", "CID_ORIG_DESC", "São Paulo"},
        {detalhe->DBEdit22, "3550308", "CID_DEST_DESC", "São Paulo"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.edit->objectName().toStdString());
        TField *descricao = f(c.descricao);
        // A stale description shows whether the rule ran.
        descricao->SetAsString(QStringLiteral("antiga"));
        c.edit->DoEnter(c.edit);
        c.edit->DoExit(c.edit);
        EXPECT_EQ(descricao->AsString(), QStringLiteral("antiga"));
        c.edit->DoEnter(c.edit);
        c.edit->setText(QString::fromLatin1(c.digitado));
        c.edit->DoExit(c.edit);
        EXPECT_EQ(descricao->AsString(), QString::fromUtf8(c.esperado));
        // Entered and left again as it now stands: nothing is read again.
        descricao->SetAsString(QStringLiteral("antiga"));
        c.edit->DoEnter(c.edit);
        c.edit->DoExit(c.edit);
        EXPECT_EQ(descricao->AsString(), QStringLiteral("antiga"));
    }
    EXPECT_TRUE(dialogs->shown.empty());

    // An unknown carrier is refused at each try to leave it, not only the first.
    TDBEdit *transportadora = detalhe->DBEdit13;
    transportadora->DoEnter(transportadora);
    transportadora->setText(QStringLiteral("55"));
    for (int tentativa = 1; tentativa <= 2; ++tentativa) {
        EXPECT_EQ(tenta([&] { transportadora->DoExit(transportadora); }), QStringLiteral("Abort"));
        EXPECT_EQ(int(dialogs->shown.size()), tentativa);
    }
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Tranportadora não encontrada ou não cadastrada!"));

    // A carrier chosen in the search runs the exit as if typed: an inactive one is refused, and
    // again when the field is left; an active one is read once, and leaving the field after the
    // search reads nothing again.
    dialogs->shown.clear();
    ScopedModal modal;
    modal->expect([](TForm *) { return F_PesquisaGlobal->Query->Locate(QStringLiteral("Código"), 8) ? mrOk : mrCancel; });
    EXPECT_EQ(tenta([&] { detalhe->b_transportadoraClick(detalhe->b_transportadora); }), QStringLiteral("Abort"));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "));
    EXPECT_EQ(tenta([&] { transportadora->DoExit(transportadora); }), QStringLiteral("Abort"));
    EXPECT_EQ(dialogs->shown.size(), 2u);
    modal->expect([](TForm *) { return F_PesquisaGlobal->Query->Locate(QStringLiteral("Código"), 7) ? mrOk : mrCancel; });
    detalhe->b_transportadoraClick(detalhe->b_transportadora);
    EXPECT_EQ(f("RAZAO_SOCIAL")->AsString(), QStringLiteral("Transportes Rota"));
    f("RAZAO_SOCIAL")->SetAsString(QStringLiteral("antiga"));
    transportadora->DoExit(transportadora);
    EXPECT_EQ(f("RAZAO_SOCIAL")->AsString(), QStringLiteral("antiga"));
    EXPECT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(modal->pending(), 0);
    nota()->Cancel();
}

}  // namespace
