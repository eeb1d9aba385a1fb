// The "Transporte" page of the Romaneio tab: the five searches write the chosen code into the load
// list being built and look its name up; the vehicle brings its default crew and plate; inactive
// parties are refused; nothing is looked up while the row is not being edited.
#include "RomaneioFixture.h"

#include "framework/U_PesquisaGlobal.h"
#include "framework/U_PesquisaGlobal5.h"

namespace {

class TransporteRomaneio : public RomaneioFixture {
protected:
    void SetUp() override
    {
        RomaneioFixture::SetUp();
        f = abreWorkspace();
        ASSERT_TRUE(f);
        f->Q_RomaneioTMP->Close();
        f->Q_RomaneioTMP->Open();
        f->Q_RomaneioTMP->Append();
        f->Q_RomaneioTMP->FieldByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(50);
        f->Q_RomaneioTMP->Post();
        f->HabilitaEdicaoRomaneio(true);
    }

    TField *tmp(const char *nome) { return f->Q_RomaneioTMP->FieldByName(QString::fromLatin1(nome)); }

    // The next search dialog answers with the row whose "Código" is `codigo`.
    template <class Dialogo>
    void escolhe(int codigo)
    {
        modal->expect([codigo](TForm *form) {
            auto *p = qobject_cast<Dialogo *>(form);
            EXPECT_TRUE(p) << ClassName(form).toStdString();
            if (!p)
                return mrCancel;
            EXPECT_TRUE(p->Query->Locate("Código", codigo));
            return mrOk;
        });
    }
};

TEST_F(TransporteRomaneio, SearchesWriteTheCodeAndLookTheNameUp)
{
    for (TSpeedButton *b : {f->b_transportadora, f->b_veiculo, f->b_motorista, f->b_entregador, f->b_entregador2})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    escolhe<TF_PesquisaGlobal>(5);
    f->b_transportadora->Click();
    EXPECT_EQ(tmp("SEQUENCIAL_TRANSPORTADORA")->AsInteger(), 5);
    EXPECT_EQ(tmp("RAZAO_SOCIAL")->AsString(), QStringLiteral("Transportes Norte"));
    escolhe<TF_PesquisaGlobal>(61);
    f->b_entregador2->Click();
    EXPECT_EQ(tmp("CODIGO_ENTREGADOR2")->AsInteger(), 61);
    EXPECT_EQ(tmp("ENTREGADOR_NOME2")->AsString(), QStringLiteral("Pedro Entregador"));
    // The vehicle whose crew names a driver only: the driver comes, deliverer 1 stays empty, the
    // plate and its state are the vehicle's.
    escolhe<TF_PesquisaGlobal5>(70);
    f->edtVeiculo->setText("70");
    f->b_veiculo->Click();
    EXPECT_EQ(tmp("CODIGO_VEICULO")->AsInteger(), 70);
    EXPECT_TRUE(tmp("VEICULO_DESCRICAO")->AsString().startsWith(QStringLiteral("Truck baú")));
    EXPECT_EQ(tmp("CODIGO_MOTORISTA")->AsInteger(), 60);
    EXPECT_EQ(tmp("MOTORISTA_NOME")->AsString(), QStringLiteral("José Motorista"));
    EXPECT_TRUE(tmp("CODIGO_ENTREGADOR")->IsNull());
    EXPECT_EQ(tmp("PLACA_VEICULO")->AsString(), QStringLiteral("QKT4B21"));
    EXPECT_EQ(tmp("UF_PLACA")->AsString(), QStringLiteral("TO"));
    EXPECT_EQ(modal->pending(), 0);
    // A cancelled search changes nothing.
    modal->expect([](TForm *) { return mrCancel; });
    f->b_motorista->Click();
    EXPECT_EQ(tmp("CODIGO_MOTORISTA")->AsInteger(), 60);
    // F3 in an edit opens its search.
    modal->expect([](TForm *form) {
        EXPECT_TRUE(qobject_cast<TF_PesquisaGlobal *>(form));
        return mrCancel;
    });
    int key = VK_F3;
    f->edtEntregador->OnKeyDown(f->edtEntregador, key, Qt::NoModifier);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(modal->pending(), 0);
}

TEST_F(TransporteRomaneio, InactivePartiesAreRefusedAndNothingIsReadOutsideEditing)
{
    struct Caso {
        const char *campo;
        int codigo;
        void (TF_Faturamento::*exit)(QObject *);
        const char *mensagem;
    };
    const Caso casos[] = {
        {"SEQUENCIAL_TRANSPORTADORA", 6, &TF_Faturamento::DBEdit2Exit,
         "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_MOTORISTA", 62, &TF_Faturamento::DBEdit8Exit,
         "Atenção! Esse Motorista encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_ENTREGADOR", 62, &TF_Faturamento::DBEdit9Exit,
         "Atenção! Esse Entregador 1 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_ENTREGADOR2", 62, &TF_Faturamento::DBE_Entregador2Exit,
         "Atenção! Esse Entregador 2 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
    };
    for (const Caso &c : casos) {
        f->Q_RomaneioTMP->Edit();
        tmp(c.campo)->SetAsInteger(c.codigo);
        EXPECT_THROW((f->*c.exit)(nullptr), EAbort) << c.campo;
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
        f->Q_RomaneioTMP->Cancel();
    }
    for (const auto &[codigo, mensagem] : {std::pair{79, "Atenção! Veículo não localizado. Verifique!"},
                                           std::pair{71, "Atenção! Veículo encontra-se Inativo no sistema. Verifique!"}}) {
        f->Q_RomaneioTMP->Edit();
        tmp("CODIGO_VEICULO")->SetAsInteger(codigo);
        f->edtVeiculo->setText(QString::number(codigo));
        EXPECT_THROW(f->DBEdit7Exit(f->edtVeiculo), EAbort);
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(mensagem));
        f->Q_RomaneioTMP->Cancel();
    }
    // An unknown carrier clears its name; outside editing the exits read nothing.
    f->Q_RomaneioTMP->Edit();
    tmp("SEQUENCIAL_TRANSPORTADORA")->SetAsInteger(5);
    f->DBEdit2Exit(nullptr);
    tmp("SEQUENCIAL_TRANSPORTADORA")->SetAsInteger(99);
    f->DBEdit2Exit(nullptr);
    EXPECT_TRUE(tmp("RAZAO_SOCIAL")->IsNull());
    tmp("SEQUENCIAL_TRANSPORTADORA")->SetAsInteger(5);
    f->Q_RomaneioTMP->Post();
    f->DBEdit2Exit(nullptr);
    EXPECT_TRUE(tmp("RAZAO_SOCIAL")->IsNull());
    // Locked with the editor, the searches are too.
    f->HabilitaEdicaoRomaneio(false);
    EXPECT_FALSE(f->b_transportadora->isEnabled());
}

// The vehicle's exit fills the crew and the plate by one rule in the load list being built and in
// the detail form of a stored one.
TEST_F(TransporteRomaneio, TheVehicleBringsItsCrewAlikeInTheWorkspaceAndTheDetailForm)
{
    host("INSERT INTO NOVRA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, UF_PLACA, ATIVO_INATIVO) VALUES (73, 'Van', 'XYZ9A99', 'GO', 'A')");
    struct Caso {
        const char *nome;
        int veiculo;
        QVariant motoristaDigitado;
        const char *placa;
        const char *esperado;  // driver, name, deliverer, name, plate, state
    };
    const Caso casos[] = {
        {"driver only", 70, QVariant(), "", "60|José Motorista|||QKT4B21|TO"},
        {"driver and deliverer", 72, QVariant(), "", "60|José Motorista|61|Pedro Entregador|RGA2C33|MA"},
        {"no crew", 73, QVariant(), "", "||||XYZ9A99|GO"},
        {"driver typed: no crew read", 70, 61, "", "61|||||"},
        {"blank plate", 72, QVariant(), "   ", "60|José Motorista|61|Pedro Entregador|RGA2C33|MA"},
    };
    auto aplica = [](TDataSet *r, const Caso &c) {
        r->FieldByName("CODIGO_VEICULO")->SetAsInteger(c.veiculo);
        r->FieldByName("CODIGO_MOTORISTA")->SetValue(c.motoristaDigitado);
        for (const char *n : {"MOTORISTA_NOME", "CODIGO_ENTREGADOR", "ENTREGADOR_NOME", "UF_PLACA"})
            r->FieldByName(QString::fromLatin1(n))->Clear();
        r->FieldByName("PLACA_VEICULO")->SetAsString(QString::fromLatin1(c.placa));
    };
    auto le = [](TDataSet *r) {
        QStringList v;
        for (const char *n : {"CODIGO_MOTORISTA", "MOTORISTA_NOME", "CODIGO_ENTREGADOR", "ENTREGADOR_NOME", "PLACA_VEICULO", "UF_PLACA"})
            v << r->FieldByName(QString::fromLatin1(n))->AsString().trimmed();
        return v.join(QLatin1Char('|')).toStdString();
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        f->Q_RomaneioTMP->Edit();
        aplica(f->Q_RomaneioTMP, c);
        f->edtVeiculo->setText(QString::number(c.veiculo));
        f->DBEdit7Exit(f->edtVeiculo);
        EXPECT_EQ(le(f->Q_RomaneioTMP), c.esperado) << "workspace";
        f->Q_RomaneioTMP->Cancel();
    }
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nome);
            aplica(f->Q_Romaneio, c);
            d->DBEdit7->setText(QString::number(c.veiculo));
            d->DBEdit7Exit(d->DBEdit7);
            EXPECT_EQ(le(f->Q_Romaneio), c.esperado) << "detail form";
        }
    });
}

}  // namespace
