#pragma once
// Re-billing of a return occurrence bulletin: the re-billing order goes on a load list of the
// bulletin (reused while its order is open) and is closed; a failed re-billing order is undone.
#include <QString>

class TDataSet;

// What the bulletin screen keeps of a re-billing: the bulletin, the order record the caller
// points at (company, issue date, region) and whether undoing clears the bulletin's pending flag.
struct TRefaturamento {
    double idBoletimOcorrenciaDev = 0;
    TDataSet *Q_Pedido = nullptr;
    bool limpaPendenteAoDesfazer = true;
    // Whether the bulletin's screen holds its row in edit or insert: only then does it take the
    // re-billing state read back.
    bool boletimEmEdicao = false;
    // The bulletin's re-billing state as the screen shows it.
    int pendenteRefaturamento = 0;
    QString descRefaturamento;
};

namespace refaturamento {
// The load list of an earlier re-billing order of the bulletin that is neither invoiced nor has a
// cancelled invoice; 0 when there is none.
double RomaneioAbertoBoletim(double idBoletim);
void RelacionaPedidoBoletim(double idBoletim, double pedido, double romaneio);
void AtualizaSituacaoRefaturamento(TRefaturamento &estado);
// A seven-character plate as "ABC 1234"; anything else unchanged.
QString PlacaComEspaco(const QString &placa);
}  // namespace refaturamento

// Raise a database error with one of the three texts of the step that failed.
void GeraRomaneioRefaturamento(TRefaturamento &estado, double pedido, double idBoletim);
void DesfazPedidoRefaturamento(TRefaturamento &estado, double pedido);
