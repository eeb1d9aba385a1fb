// Ticks in the trip and stand-alone CT-e grids: the command buttons follow the kind of the ticked
// CT-e (all of them for electronic CT-e, print and preview only for a paper freight bill).
#include "edoc/U_eDoc.h"

#include "db/Field.h"
#include "module/U_NOVRA.h"

void TF_eDoc::selecionarCTeViagemMarcados() { insereCTeMarcados(cxGridDBTViagem); }

void TF_eDoc::selecionarCTeAvulsoMarcados() { insereCTeMarcados(cxGridDBTCTeAvulso); }

void TF_eDoc::cxGridDBTViagemSelPropertiesEditValueChanged(QObject *)
{
    LimpaClausulaIn(1);
    selecionarCTeViagemMarcados();
    habilitaBotoesCTeMarcados();
}

void TF_eDoc::cxGridDBTCTeAvulsoSelPropertiesEditValueChanged(QObject *)
{
    LimpaClausulaIn(1);
    selecionarCTeAvulsoMarcados();
    habilitaBotoesCTeMarcados();
}

void TF_eDoc::habilitaBotoesCTeMarcados()
{
    Q_CTeSelecionado->Close();
    Q_CTeSelecionado->Open();
    // The CT-e that decides is the one with the highest id, whatever order the selection has, so
    // that a mixed selection always gives the same buttons.
    QString especie;
    int foraSistema = 0;
    double maior = -1;
    for (Q_CTeSelecionado->First(); !Q_CTeSelecionado->Eof(); Q_CTeSelecionado->Next()) {
        const double id = Q_CTeSelecionado->FieldByName(QStringLiteral("ID_CTE"))->AsFloat();
        if (id <= maior)
            continue;
        maior = id;
        especie = Q_CTeSelecionado->FieldByName(QStringLiteral("ESPECIE"))->AsString();
        foraSistema = Q_CTeSelecionado->FieldByName(QStringLiteral("DOCUMENTO_EMITIDO_FORA_SISTEMA"))->AsInteger();
    }
    if (especie == QLatin1String("CTe")) {
        habilitarBotoes(true, true);
    } else if (especie == QLatin1String("CT")) {
        btnImprime->setEnabled(true);
        btnPreview->setEnabled(true);
        for (TButton *b : {btnEnvia, btnResolve, btnCancela, btnEncerra, btnReenviaEmail, btnExportaXml, btnInutiliza, btnDocumentos, btnCertificados})
            b->setEnabled(false);
        btnTermoCompromisso->hide();
    } else {
        habilitarBotoes(false, false);
    }
    if (foraSistema == 1)
        btnCancela->setEnabled(true);
}
