/*
 * Builds the two sides of a send, the database rows and a simulated document manager, so that both
 * know the same company, group, user and password. SetUp writes that base. A test then adds its
 * notes and calls pronto(), which hands over the load list, opens it on its tab and connects the
 * form. Notes have to be written before pronto(), because the list is opened there. The form lives
 * in the global F_eDoc, so each helper reaches the same instance until TearDown deletes it.
 */
#pragma once
// The module bound to a test host with company 1 whose document-manager parameters point at a
// simulator on loopback, and helpers to write load lists and their notes.
#include "ManagerEdocSimulator.h"
#include "ModuleFixture.h"
#include "ScriptedModal.h"
#include "edoc/U_eDoc.h"
#include "module/U_NOVRA.h"

class EdocFixture : public ModuleFixture {
protected:
    // The bare digits of the CNPJ that the company row holds with punctuation, 11.222.333/0001-81.
    // The simulator's account uses this form.
    static constexpr const char *kCnpj = "11222333000181";

    void SetUp() override
    {
        ModuleFixture::SetUp();
        // Drawn before the inserts, because the parameter row and the simulator's account must
        // hold the same password.
        senha = randomSecret(16);
        for (const char *sql : {
                 "INSERT INTO NOVRA.CONFIG_NOVRA (ATIVA_LOG_AUDITORIA, CODIGO_PAIS_EMPRESA) VALUES (1, 1058)",
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF, CIDADE) "
                 "VALUES (1, 'Frigorífico Teste Ltda', '11.222.333/0001-81', 'TO', 'Araguaína')",
                 "INSERT INTO NOVRA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FATURISTA', 0)",
                 "INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)",
                 "INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE) VALUES (1, 100, 1, 10)",
             })
            host(QString::fromUtf8(sql));
        // The reasons list has an empty entry and a blank last one on purpose. Its first reason,
        // 'Falha na SEFAZ', is the one the tests select by index 0.
        host(QStringLiteral("INSERT INTO NOVRA_NFE.PARAMETROS (CODIGO_EMPRESA, EDOC_USUARIO, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, EDOC_SENHA, "
                            "EDOC_DELIMITADOR, EDOC_MOTIVOS_CONTINGENCIA) VALUES (1, 'faturista', '127.0.0.1', :porta, 'Grupo A', :senha, '|', "
                            "'Falha na SEFAZ;;Sem internet; ')"),
             {{"porta", sim.port()}, {"senha", senha}});
        sim.conta(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), QStringLiteral("faturista"), senha);
        // Counted from today, so the certificate stays 200 days from expiry whenever the tests
        // run.
        sim.setVencimentoCertificado(QDate::currentDate().addDays(200).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 10:00:00"));
    }

    void TearDown() override
    {
        // The form goes before the module it works on. The pointer is cleared so that workspace()
        // builds a new form in the next test.
        delete F_eDoc;
        F_eDoc = nullptr;
        ModuleFixture::TearDown();
    }

    TF_eDoc *workspace()
    {
        if (!F_eDoc)
            F_eDoc = CreateForm<TF_eDoc>();
        return F_eDoc;
    }

    // An outgoing note of load list `romaneio` (its NF-e row and its outgoing-note row).
    void nota(int id, int numero, const QString &situacao, int forma = 1, int romaneio = 100, const QString &saida = QStringLiteral("TRUNC(SYSDATE)"))
    {
        // `saida` goes in unquoted, as an SQL expression, while `situacao` is quoted here.
        // `numero` fills both the document number and the client's name.
        host(QStringLiteral("INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, "
                            "ESPECIE, TIPO_DOCUMENTO, NOME_DEST, DATA_SAIDA_ENTRADA, DATA_CRIACAO, VALOR_TOTAL) "
                            "VALUES (%1, '%2', %3, 1, %4, '1', 'NFE', 1, 'Cliente %4', %5, SYSDATE, 100)")
                 .arg(id)
                 .arg(situacao)
                 .arg(forma)
                 .arg(numero)
                 .arg(saida));
        // The outgoing-note row takes the same id as the NF-e row, so one number finds both.
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
                            "SEQUENCIAL_PEDIDO) VALUES (%1, %1, 1, %2, 1)")
                 .arg(id)
                 .arg(romaneio));
    }

    void entregaRomaneio(int romaneio = 100) { host(QStringLiteral("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, %1)").arg(romaneio)); }

    int clausula(int chave) { return hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = %1").arg(chave)).toInt(); }

    // The workspace on the load-list tab, its list open, without showing it.
    TF_eDoc *abaRomaneio()
    {
        TF_eDoc *f = workspace();
        for (TTabSheet *t : {f->TabSheetNFe, f->TabSheetCTe, f->TabSheetNFSe, f->TabSheetOrdemCompra, f->TabSheetViagem, f->TabSheetMDFe})
            t->SetTabVisible(false);
        f->PageControl1->SetActivePage(f->TabSheetRomaneio);
        f->Q_Romaneio->Open();
        return f;
    }

    // The load-list tab of the handed-over load list, connected, its mode list and reasons filled.
    TF_eDoc *pronto()
    {
        entregaRomaneio();
        TF_eDoc *f = abaRomaneio();
        f->configurarManager(QVariant());
        // Set before the mode list is filled, since the tests choose modes by position and expect
        // FS-DA at index 1.
        f->vPermiteContigenciaFSDA = true;
        f->carregarModosNFe();
        f->carregarMotivosContingencia();
        return f;
    }

    // Texts of the dialogs so far, oldest first. They add up over a test unless it clears
    // dialogs->shown.
    QStringList textos()
    {
        QStringList t;
        for (const DialogRequest &r : dialogs->shown)
            t << r.text;
        return t;
    }

    ManagerEdocSimulator sim;
    ScopedModal modal;
    QString senha;
};
